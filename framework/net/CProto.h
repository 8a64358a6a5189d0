#pragma once
// CProto: the game server packet codec, one per socket client.
//
// Frame on the wire, both directions: [L: int16 little-endian][protocol id: 2 bytes][body: L bytes].
// A packet, as the rest of the client sees it, is the frame without its length field.
// Outgoing frames are XORed in full with a key stream drawn from a 256-byte table built from the
// seed the server sends after connecting; incoming frames arrive unscrambled.
//
// Threads: the partial-frame tail is used by the receive thread only; the seed, key table and
// key position by the main thread only.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/net/Bytes.h"
#include "framework/net/MemoryStream.h"

namespace M_Core {

class CProto {
public:
    static constexpr int PackHeadSize = 2;  // size of the frame's length field
    static constexpr int ProtoIdSize = 2;   // size of the protocol id at the start of every packet
    // Bodies a length field can carry: it is read back as a signed 16-bit number.
    static constexpr int MaxBodySize = 32767;

    // Frames and scrambles one packet (protocol id and body). A packet shorter than its protocol
    // id, or with a body over MaxBodySize bytes, is refused with std::length_error: nothing is
    // produced and the key stream does not advance.
    Bytes WrapperBytes(const Bytes& mBuffer);
    // The complete packets in the bytes of one read, joined to the tail kept from earlier reads;
    // an incomplete last frame is kept for the next call.
    std::vector<Bytes> GetAllUnWrapperBytes(const Bytes& mBytes);
    // Forgets the partial-frame tail (a new connection starts a new stream).
    void ClearLeaveBytes() { _leaveBytes.reset(); }

    bool IsInitSeed() const { return _seed > 0; }
    void ResetSeed() { _seed = 0; }
    void SetSeed(int32_t mSeed) { _seed = mSeed; }
    // Builds the key table from the seed and restarts the key position.
    void InitRandDic(int32_t mSd);

    // XORs bytes in place with the running key stream, exactly as __XSwap does one byte at a
    // time. XOR is its own inverse, so a peer holding the same table unscrambles with it.
    void ApplyKeyStream(uint8_t* mData, size_t mCount);

    // Table codec: adds (Enc) or subtracts (Dec) a fixed mask to every byte after the first two.
    static Bytes& Enc(Bytes& mBytes);
    static Bytes& Dec(Bytes& mBytes);

    // Record codec over the fields a record lists in declaration order (see ProtoRecord.h).
    template <class T>
    static constexpr bool IsBaseType();
    template <class T>
    static bool Encoder(MemoryStream& mStream, const T& mObj);
    template <class T>
    static bool Encode(MemoryStream& mStream, const T& mObj);
    template <class T>
    static bool EncodeProto(MemoryStream& mStream, const T& mObj);
    template <class T>
    static T Decode(MemoryStream& mStream);
    template <class T>
    static T DecodeProto(MemoryStream& mStream);
    template <class T>
    static T DecodeProtoSP(MemoryStream& mStream);
    static int32_t DecodeInt32(MemoryStream& mStream);
    static int64_t DecodeInt64(MemoryStream& mStream);
    static std::string DecodeString(MemoryStream& mStream);

private:
    std::optional<Bytes> __GetUnWrapperBytes(const uint8_t* mBytes, size_t mLength, size_t& mStartByteIdx);
    uint8_t __XSwap(uint8_t mByte);
    // mOut[k] = mIn[k] XOR the next key byte; mIn may equal mOut.
    void __XorKeyStream(const uint8_t* mIn, uint8_t* mOut, size_t mCount);
    static int32_t GetMask(int mIndex);

    // Record codec helpers.
    static bool __WriteLength(MemoryStream& mStream, size_t mLength, const char* mWhat);
    static int __ReadLength(MemoryStream& mStream);
    static Bytes __ReadBlock(MemoryStream& mStream, int mLength);
    template <class T>
    static void __ReadFixed(MemoryStream& mStream, T& mOut);
    template <class T>
    static void __WriteFixed(MemoryStream& mStream, T mValue);

    static constexpr int _DIC_SIZE = 256;
    static const std::array<int32_t, 128> MaskTable;

    int32_t _seed = 0;
    uint8_t _index = 0;
    std::array<uint8_t, _DIC_SIZE> _dic{};
    // The table twice over, so any run of up to 256 key bytes is contiguous.
    std::array<uint8_t, 2 * _DIC_SIZE> _dic2{};
    std::optional<Bytes> _leaveBytes;
};

}  // namespace M_Core

#include "framework/net/CProtoRecord.h"
