/*
 * Converts records to and from bytes by letting a record's Reflect drive a visitor that handles
 * one field per Field call. Encode and Decode pick the encoding from the type at compile time and
 * hand nested records to EncodeProto and DecodeProto, whose visitors come back to them for the
 * fields. Arrays and nested records pass through an inner MemoryStream, so the length is known
 * before it is written and a read cannot run past its block. DecodeProtoSP reads leading base
 * fields in order and the rest as tagged pairs.
 */
#pragma once
// The record codec of CProto (included by CProto.h). Encodings, all little-endian:
//   bool 1 byte (1/0) · int16 2 · int32 4 · int64 8 · float 4 (IEEE single)
//   string: int16 length n, then n UTF-8 bytes
//   array: int16 length n, then n bytes of the elements one after another
//   record: int16 length n, then n bytes of its fields in order (a missing record gives n = 0)
// A length over 32767 bytes cannot be written: the encode fails with an error logged.
#include <bit>
#include <cstring>
#include <string_view>

#include "framework/core/Log.h"
#include "framework/net/CProto.h"
#include "framework/net/ProtoRecord.h"

namespace M_Core {

namespace proto_detail {

// The Field calls form one chain that cannot stop early, so after the first failure ok turns the
// remaining calls into no-ops. The order of the calls is the order on the wire; names are not
// written.
template <class R>
struct EncodeVisitor {
    MemoryStream& stream;
    const R& record;
    bool ok = true;
    template <class V>
    EncodeVisitor& Field(std::string_view, V R::*member) {
        if (ok) ok = CProto::Encode<V>(stream, record.*member);
        return *this;
    }
};

// Nothing here checks for the end of the stream: once it runs out, the remaining numbers become
// zero and strings empty.
template <class R>
struct DecodeVisitor {
    MemoryStream& stream;
    R& record;
    template <class V>
    DecodeVisitor& Field(std::string_view, V R::*member) {
        record.*member = CProto::Decode<V>(stream);
        return *this;
    }
};

// Decodes field number `wanted` of R into the map under its name.
template <class R>
struct DecodeNthVisitor {
    MemoryStream& stream;
    ProtoValueMap& values;
    int wanted;
    int index = 0;
    template <class V>
    DecodeNthVisitor& Field(std::string_view name, V R::*) {
        // index counts each field passed, but only the wanted one touches the stream, since its
        // type decides how many bytes to take. A repeated tag overwrites the earlier value.
        if (index++ == wanted) values[std::string(name)] = std::any(CProto::Decode<V>(stream));
        return *this;
    }
};

// Reads the rest of the stream as (tag, value) pairs; tag t names field t - 2 of R.
template <class R>
void ReadSparseValues(MemoryStream& mStream, ProtoValueMap& mValues) {
    int count = FieldCount<R>();
    // At least one byte remains, so ReadByte cannot give -1 here. With three fields, tag 4 decodes
    // field 2, while tag 5 gives 3 and is out of range. An unknown tag ends the loop because the
    // size of its value cannot be known.
    while (mStream.Remaining() > 0) {
        int tag = mStream.ReadByte();
        if (tag - 2 < 0 || tag - 2 >= count) {
            Log::Error("CProto.DecodeProtoSP: tag " + std::to_string(tag) + " names no field (tags 2 to " +
                       std::to_string(count + 1) + "); the rest of the record is skipped");
            return;
        }
        DecodeNthVisitor<R> visitor{mStream, mValues, tag - 2};
        R::Reflect(visitor);
    }
}

// Walks the outer record in stages: leading base fields are decoded in place, the first
// record-typed field supplies the list that tags refer to, and the last field receives the
// collected map. The record-typed member itself keeps its default value, as do fields between it
// and the last.
template <class R>
struct SparseVisitor {
    SparseVisitor(MemoryStream& mStream, R& mRecord)
        : stream(mStream), record(mRecord), count(FieldCount<R>()) {}
    MemoryStream& stream;
    R& record;
    int count;
    int index = 0;
    bool sparse = false;
    ProtoValueMap values;
    template <class V>
    SparseVisitor& Field(std::string_view name, V R::*member) {
        bool last = ++index == count;
        if (!sparse) {
            if constexpr (CProto::IsBaseType<V>()) {
                record.*member = CProto::Decode<V>(stream);
            } else if constexpr (ProtoRecord<V>) {
                sparse = true;
                ReadSparseValues<V>(stream, values);
            } else {
                sparse = true;
                Log::Error("CProto.DecodeProtoSP: field '" + std::string(name) +
                           "' is neither a base type nor a record listing the sparse fields; decoding stops");
            }
        }
        if (sparse && last) {
            // The choice is made at compile time because the assignment would not compile for a
            // last field of another type.
            if constexpr (std::is_same_v<V, ProtoValueMap>)
                record.*member = std::move(values);
            else
                Log::Error("CProto.DecodeProtoSP: the last field '" + std::string(name) +
                           "' is not a value map; the sparse values are dropped");
        }
        return *this;
    }
};

}  // namespace proto_detail

template <class T>
constexpr bool CProto::IsBaseType() {
    return std::is_same_v<T, bool> || std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
           std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;
}

// Shifts pick the bytes, so their order does not depend on the machine: int16 300 is 0x012C and
// goes out as 2C 01.
template <class T>
void CProto::__WriteFixed(MemoryStream& mStream, T mValue) {
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(mValue);
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(u >> (8 * i));
    mStream.Write(bytes, sizeof(T));
}

template <class T>
void CProto::__ReadFixed(MemoryStream& mStream, T& mOut) {
    using U = std::make_unsigned_t<T>;
    uint8_t bytes[sizeof(T)] = {};
    mStream.Read(bytes, sizeof(T));  // bytes missing at the end read as zero
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    mOut = static_cast<T>(u);
}

template <class T>
bool CProto::Encoder(MemoryStream& mStream, const T& mObj) {
    return Encode<T>(mStream, mObj);
}

// Returns false when a length is over the limit. An array or nested record is built in full in an
// inner stream first, so its failure adds nothing to mStream.
template <class T>
bool CProto::Encode(MemoryStream& mStream, const T& mObj) {
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t b = mObj ? 1 : 0;
        mStream.Write(&b, 1);
        return true;
    } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                         std::is_same_v<T, int64_t>) {
        __WriteFixed(mStream, mObj);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        // The bits are kept and the number is not converted: 1.0f goes out as 00 00 80 3F.
        __WriteFixed(mStream, std::bit_cast<int32_t>(mObj));
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!__WriteLength(mStream, mObj.size(), "string")) return false;
        mStream.Write(reinterpret_cast<const uint8_t*>(mObj.data()), mObj.size());
        return true;
    } else if constexpr (proto_detail::IsVector<T>::value) {
        MemoryStream inner;
        for (const auto& element : mObj)
            if (!Encode<typename T::value_type>(inner, element)) return false;
        // The length counts bytes, not elements: the int16 values 1 and 2 give 04 00 01 00 02 00.
        if (!__WriteLength(mStream, inner.Length(), "array")) return false;
        mStream.Write(inner.Data().data(), inner.Length());
        return true;
    } else if constexpr (proto_detail::IsOptional<T>::value) {
        static_assert(ProtoRecord<typename T::value_type>, "std::optional holds records only");
        if (!mObj) return __WriteLength(mStream, 0, "record");
        return Encode<typename T::value_type>(mStream, *mObj);
    } else if constexpr (ProtoRecord<T>) {
        MemoryStream inner;
        if (!EncodeProto<T>(inner, mObj)) return false;
        if (!__WriteLength(mStream, inner.Length(), "record")) return false;
        mStream.Write(inner.Data().data(), inner.Length());
        return true;
    } else {
        static_assert(proto_detail::kUnsupported<T>, "type not supported by the record codec");
    }
}

// Writes the fields with no length in front; Encode adds one for a nested record. On false, the
// fields before the failing one are already in mStream, so the caller must discard its content, as
// Encode does with inner.
template <class T>
bool CProto::EncodeProto(MemoryStream& mStream, const T& mObj) {
    static_assert(ProtoRecord<T>, "EncodeProto needs a record that lists its fields");
    proto_detail::EncodeVisitor<T> visitor{mStream, mObj};
    T::Reflect(visitor);
    return visitor.ok;
}

template <class T>
T CProto::Decode(MemoryStream& mStream) {
    if constexpr (std::is_same_v<T, bool>) {
        // ReadByte gives -1 at the end, so a missing bool reads as false; any nonzero byte is
        // true.
        return mStream.ReadByte() > 0;
    } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                         std::is_same_v<T, int64_t>) {
        T value{};
        __ReadFixed(mStream, value);
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        int32_t bits = 0;
        __ReadFixed(mStream, bits);
        return std::bit_cast<float>(bits);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Bytes block = __ReadBlock(mStream, __ReadLength(mStream));
        return std::string(block.begin(), block.end());
    } else if constexpr (proto_detail::IsVector<T>::value) {
        MemoryStream inner(__ReadBlock(mStream, __ReadLength(mStream)));
        T elements;
        // Every element read takes at least one byte, so this ends.
        while (inner.Remaining() > 0) elements.push_back(Decode<typename T::value_type>(inner));
        return elements;
    } else if constexpr (proto_detail::IsOptional<T>::value) {
        static_assert(ProtoRecord<typename T::value_type>, "std::optional holds records only");
        int length = __ReadLength(mStream);
        if (length == 0) return std::nullopt;
        MemoryStream inner(__ReadBlock(mStream, length));
        return DecodeProto<typename T::value_type>(inner);
    } else if constexpr (ProtoRecord<T>) {
        int length = __ReadLength(mStream);
        if (length == 0) return T{};
        // The whole block leaves mStream before its fields are read. Extra bytes at its end are
        // therefore ignored, and the next value still starts in the right place.
        MemoryStream inner(__ReadBlock(mStream, length));
        return DecodeProto<T>(inner);
    } else {
        static_assert(proto_detail::kUnsupported<T>, "type not supported by the record codec");
    }
}

template <class T>
T CProto::DecodeProto(MemoryStream& mStream) {
    static_assert(ProtoRecord<T>, "DecodeProto needs a record that lists its fields");
    T record{};
    proto_detail::DecodeVisitor<T> visitor{mStream, record};
    T::Reflect(visitor);
    return record;
}

// Expects base fields, then a record type whose fields the tags name, then a ProtoValueMap. For
// the fields int32, R and ProtoValueMap, the first 4 bytes fill the int32 and each tagged pair
// after them sets a map entry under the name of a field of R.
template <class T>
T CProto::DecodeProtoSP(MemoryStream& mStream) {
    static_assert(ProtoRecord<T>, "DecodeProtoSP needs a record that lists its fields");
    T record{};
    proto_detail::SparseVisitor<T> visitor(mStream, record);
    T::Reflect(visitor);
    return record;
}

}  // namespace M_Core
