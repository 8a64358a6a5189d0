// Fuzz target: the packet cutter over arbitrary reads, the byte buffer's reads (and writes over
// given data), and the record decoder, on hostile bytes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "framework/net/ByteBuffer.h"
#include "framework/net/CProto.h"

namespace {

using M_Core::ByteBuffer;
using M_Core::Bytes;
using M_Core::CProto;
using M_Core::MemoryStream;

struct Inner {
    int16_t a = 0;
    std::string s;
    template <class V>
    static void Reflect(V& v) {
        v.Field("a", &Inner::a).Field("s", &Inner::s);
    }
};

struct Outer {
    bool flag = false;
    int64_t big = 0;
    float f = 0;
    std::vector<Inner> items;
    std::optional<Inner> extra;
    std::vector<std::vector<int32_t>> grid;
    template <class V>
    static void Reflect(V& v) {
        v.Field("flag", &Outer::flag)
            .Field("big", &Outer::big)
            .Field("f", &Outer::f)
            .Field("items", &Outer::items)
            .Field("extra", &Outer::extra)
            .Field("grid", &Outer::grid);
    }
};

struct Sparse {
    int32_t id = 0;
    Outer layout;
    M_Core::ProtoValueMap values;
    template <class V>
    static void Reflect(V& v) {
        v.Field("id", &Sparse::id).Field("layout", &Sparse::layout).Field("values", &Sparse::values);
    }
};

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void FuzzCutter(const uint8_t* data, size_t size) {
    if (size == 0) return;
    // The first byte picks the read sizes the rest is cut into.
    size_t step = 1 + data[0] % 97;
    CProto proto;
    size_t consumed = 0, delivered = 0;
    for (size_t pos = 1; pos < size; pos += step) {
        size_t n = std::min(step, size - pos);
        Bytes read(data + pos, data + pos + n);
        consumed += n;
        for (const Bytes& packet : proto.GetAllUnWrapperBytes(read)) {
            Check(packet.size() >= 3 && packet.size() <= 2 + 32767);
            delivered += packet.size() + 2;
        }
        Check(delivered <= consumed);
        step = 1 + (step * 31 + n) % 4099;
    }
}

void FuzzWrapRoundTrip(const uint8_t* data, size_t size) {
    if (size < 3 || size > 2 + 32767) return;
    Bytes packet(data, data + size);
    CProto sender, receiver;
    auto packets = receiver.GetAllUnWrapperBytes(sender.WrapperBytes(packet));
    Check(packets.size() == 1 && packets[0] == packet);
}

// A seeded key stream: the first four bytes are the seed. Two codecs with one seed scramble and
// unscramble every packet back, however the packets are cut; Dec undoes Enc.
void FuzzKeyStream(const uint8_t* data, size_t size) {
    if (size < 6) return;
    // A positive seed: only a seeded codec scrambles.
    int32_t seed = static_cast<int32_t>((uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                         uint32_t(data[3]) << 24) & 0x7fffffffu) | 1;
    CProto sender, receiver;
    sender.SetSeed(seed);
    sender.InitRandDic(seed);
    receiver.InitRandDic(seed);
    for (size_t pos = 4; pos + 3 <= size;) {
        size_t n = std::min<size_t>(3 + data[pos] % 200, size - pos);
        Bytes packet(data + pos, data + pos + n);
        pos += n;
        Bytes frame = sender.WrapperBytes(packet);
        Check(frame.size() == packet.size() + 2);
        receiver.ApplyKeyStream(frame.data(), frame.size());
        size_t body = packet.size() - 2;
        Check(frame[0] == (body & 0xff) && frame[1] == (body >> 8 & 0xff));
        Check(Bytes(frame.begin() + 2, frame.end()) == packet);
    }
    // Enc over a length-prefixed array (big-endian length of the rest), undone by Dec.
    size_t rest = std::min<size_t>(size - 2, 0xffff);
    Bytes plain(data, data + 2 + rest);
    plain[0] = static_cast<uint8_t>(rest >> 8);
    plain[1] = static_cast<uint8_t>(rest & 0xff);
    Bytes coded = plain;
    CProto::Enc(coded);
    CProto::Dec(coded);
    Check(coded == plain);
}

void FuzzByteBuffer(const uint8_t* data, size_t size) {
    ByteBuffer buffer(Bytes(data, data + size / 2));
    // At most 2048 operations: longer sequences only repeat refusals (each a thrown exception).
    for (size_t i = size / 2; i < std::min(size, size / 2 + 2048); ++i) {
        int len = data[i] >> 3;
        try {
            switch (data[i] & 15) {
                case 0:
                    Check(buffer.ReadByte() >= -1);
                    break;
                case 1:
                    buffer.ReadShort();
                    break;
                case 2:
                    buffer.ReadInt();
                    break;
                case 3:
                    Check(!buffer.ReadLong().empty());
                    break;
                case 4:
                    buffer.ReadFloat();
                    break;
                case 5:
                    buffer.ReadDouble();
                    break;
                case 6:
                    Check(buffer.ReadString(len).size() == static_cast<size_t>(len));
                    break;
                case 7:
                    Check(buffer.ReadByteArray(len).size() == static_cast<size_t>(len));
                    break;
                case 8:
                    Check(buffer.GetBytes(len & 3, len).size() == static_cast<size_t>(len));
                    break;
                case 9:
                    buffer.WriteShort(static_cast<int16_t>(len));
                    break;
                case 10:
                    // A 64-bit integer is at most 20 digits and a sign: a few past that reach every refusal.
                    buffer.WriteLong(std::string(reinterpret_cast<const char*>(data + i), std::min<size_t>(size - i, 24)));
                    break;
                case 11:
                    buffer.WriteByteArray(Bytes(data + i, data + std::min(size, i + len)));
                    break;
                case 12:
                    Check(buffer.ToBytes().size() == size / 2);
                    break;
                default:
                    buffer.IsEnd();
                    break;
            }
        } catch (const std::length_error&) {      // a write past the end of a buffer over given data
        } catch (const std::invalid_argument&) {  // text that is not a 64-bit integer
        } catch (const std::out_of_range&) {
        }
    }
}

void FuzzRecords(const uint8_t* data, size_t size) {
    MemoryStream a(Bytes(data, data + size));
    Outer outer = CProto::DecodeProto<Outer>(a);
    MemoryStream out;
    CProto::EncodeProto(out, outer);  // whatever was decoded encodes again
    MemoryStream b(Bytes(data, data + size));
    CProto::DecodeProtoSP<Sparse>(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::EngineLog::SetEcho(false);  // hostile input logs a lot
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzCutter(data, size);
    FuzzWrapRoundTrip(data, size);
    FuzzKeyStream(data, size);
    FuzzByteBuffer(data, size);
    FuzzRecords(data, size);
    return 0;
}
