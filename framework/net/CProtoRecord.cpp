/*
 * Holds the non-template part of the record codec: the signed 16-bit lengths in front of strings,
 * arrays and records, the blocks those lengths announce, and plain wrappers over Decode for single
 * values.
 */
#include "framework/net/CProto.h"

namespace M_Core {

bool CProto::__WriteLength(MemoryStream& mStream, size_t mLength, const char* mWhat) {
    if (mLength > static_cast<size_t>(MaxBodySize)) {
        Log::Error("CProto.Encode: " + std::string(mWhat) + " of " + std::to_string(mLength) +
                   " bytes is over the 32767-byte limit of a length field; not encoded");
        return false;
    }
    __WriteFixed(mStream, static_cast<int16_t>(mLength));
    return true;
}

int CProto::__ReadLength(MemoryStream& mStream) {
    int16_t length = 0;
    __ReadFixed(mStream, length);
    if (length < 0) {
        Log::Error("CProto.Decode: negative length " + std::to_string(length) +
                   " in the stream; read as empty");
        return 0;
    }
    return length;
}

// The size is cut to what the stream still holds before anything is allocated: a length of 100
// with 20 bytes left gives a 20-byte block, with no error.
Bytes CProto::__ReadBlock(MemoryStream& mStream, int mLength) {
    Bytes block(std::min<size_t>(static_cast<size_t>(mLength), mStream.Remaining()));
    mStream.Read(block.data(), block.size());
    return block;
}

int32_t CProto::DecodeInt32(MemoryStream& mStream) {
    return Decode<int32_t>(mStream);
}
int64_t CProto::DecodeInt64(MemoryStream& mStream) {
    return Decode<int64_t>(mStream);
}
std::string CProto::DecodeString(MemoryStream& mStream) {
    return Decode<std::string>(mStream);
}

}  // namespace M_Core
