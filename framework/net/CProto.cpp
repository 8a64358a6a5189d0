/*
 * Turns outgoing packets into scrambled frames and cuts the incoming byte stream back into
 * packets. WrapperBytes puts the body length in front and XORs the whole frame with a key stream
 * whose position carries over to the next frame, so frames must go out in the order they were
 * wrapped, after InitRandDic has built the table. GetAllUnWrapperBytes calls __GetUnWrapperBytes
 * until no whole frame is left. Enc and Dec are static and use neither the key stream nor the kept
 * tail.
 */
#include "framework/net/CProto.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/core/Log.h"

namespace M_Core {

namespace {
// The mask table of the table codec: 128 values from a fixed xorshift sequence, computed by the
// compiler so that every build carries the same table.
constexpr std::array<int32_t, 128> MakeMaskTable() {
    std::array<int32_t, 128> table{};
    uint32_t x = 0x7D1DE5A1u;
    for (auto& v : table) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = static_cast<int32_t>(x);
    }
    return table;
}
}  // namespace

const std::array<int32_t, 128> CProto::MaskTable = MakeMaskTable();

// Each entry is the low byte of a running 32-bit state: seed 1 gives the states 1, 9, 82, 748 and
// so the entries 1, 9, 82, 236. The position moves before it is read, so the first key byte is
// entry 1 and entry 0 comes up only after a full turn.
void CProto::InitRandDic(int32_t mSd) {
    _index = 0;
    int32_t s = mSd;
    for (int i = 0; i < _DIC_SIZE; ++i) {
        _dic[i] = static_cast<uint8_t>(s & 0xFF);
        // s * 9 + (s >> 3), wrapping modulo 2^32; the shift copies the sign in.
        s = static_cast<int32_t>(static_cast<uint32_t>(s) * 9u + static_cast<uint32_t>(s >> 3));
    }
    std::copy(_dic.begin(), _dic.end(), _dic2.begin());
    std::copy(_dic.begin(), _dic.end(), _dic2.begin() + _DIC_SIZE);
}

uint8_t CProto::__XSwap(uint8_t mByte) {
    _index = static_cast<uint8_t>(_index + 1);
    return mByte ^ _dic[_index];
}

void CProto::ApplyKeyStream(uint8_t* mData, size_t mCount) {
    __XorKeyStream(mData, mData, mCount);
}

void CProto::__XorKeyStream(const uint8_t* mIn, uint8_t* mOut, size_t mCount) {
    // Byte k of the run uses _dic[(_index + 1 + k) mod 256]; in the doubled table every run of
    // up to 256 such entries is contiguous, so the bytes are XORed eight at a time.
    const uint8_t* key = _dic2.data() + ((_index + 1) & 0xFF);
    // Another round follows only a full run of 256 bytes, which brings the key back to where it
    // started, so key need not move. From _index 250, ten bytes use entries 251 to 255 and then 0
    // to 4, and _index ends at 4.
    for (size_t done = 0; done < mCount;) {
        size_t run = std::min<size_t>(mCount - done, _DIC_SIZE);
        const uint8_t* in = mIn + done;
        uint8_t* out = mOut + done;
        size_t j = 0;
        for (; j + 8 <= run; j += 8) {
            uint64_t a, b;
            // memcpy allows unaligned addresses, and both words are loaded before the store, which
            // keeps in-place use correct.
            std::memcpy(&a, in + j, 8);
            std::memcpy(&b, key + j, 8);
            a ^= b;
            std::memcpy(out + j, &a, 8);
        }
        for (; j < run; ++j) out[j] = in[j] ^ key[j];
        done += run;
    }
    _index = static_cast<uint8_t>(_index + mCount);
}

Bytes CProto::WrapperBytes(const Bytes& mBuffer) {
    if (mBuffer.size() < static_cast<size_t>(ProtoIdSize))
        throw std::length_error("packet of " + std::to_string(mBuffer.size()) +
                                " bytes has no 2-byte protocol id; not sent");
    // The length leaves out the protocol id: a 302-byte packet has a body of 300, so the head is
    // 2C 01 before scrambling and the frame takes 304 bytes.
    size_t body = mBuffer.size() - ProtoIdSize;
    if (body > static_cast<size_t>(MaxBodySize))
        throw std::length_error("packet body of " + std::to_string(body) +
                                " bytes is over the frame limit of 32767 bytes; not sent");
    Bytes result(mBuffer.size() + PackHeadSize);
    const uint8_t head[PackHeadSize] = {static_cast<uint8_t>(body & 0xFF),
                                        static_cast<uint8_t>((body >> 8) & 0xFF)};
    // Copy and scramble in one pass: the length field, then the packet.
    __XorKeyStream(head, result.data(), PackHeadSize);
    __XorKeyStream(mBuffer.data(), result.data() + PackHeadSize, mBuffer.size());
    return result;
}

std::vector<Bytes> CProto::GetAllUnWrapperBytes(const Bytes& mBytes) {
    std::vector<Bytes> packets;
    Bytes joined;
    const uint8_t* data = mBytes.data();
    size_t size = mBytes.size();
    // The old tail is moved out before parsing, because parsing may store a new tail copied from
    // these same bytes. Without a tail, mBytes is read directly and nothing is joined.
    if (_leaveBytes) {
        joined = std::move(*_leaveBytes);
        _leaveBytes.reset();
        joined.insert(joined.end(), mBytes.begin(), mBytes.end());
        data = joined.data();
        size = joined.size();
    }
    size_t pos = 0;
    while (pos < size) {
        std::optional<Bytes> packet = __GetUnWrapperBytes(data, size, pos);
        if (!packet) break;
        packets.push_back(std::move(*packet));
    }
    return packets;
}

// Success moves mStartByteIdx past the frame; nullopt leaves it alone and ends the caller's loop.
// The index must not exceed mLength, or the unsigned subtraction would wrap. With 10 bytes
// starting 03 00, the frame takes 2 + 2 + 3 = 7 bytes, the packet is the last 5 of them and the
// next call starts at 7.
std::optional<Bytes> CProto::__GetUnWrapperBytes(const uint8_t* mBytes, size_t mLength,
                                                 size_t& mStartByteIdx) {
    try {
        size_t pos = mStartByteIdx;
        if (mLength - pos < static_cast<size_t>(PackHeadSize)) {
            _leaveBytes.emplace(mBytes + pos, mBytes + mLength);
            return std::nullopt;
        }
        int16_t body = static_cast<int16_t>(mBytes[pos] | (mBytes[pos + 1] << 8));
        // A length of 0 or less cannot start a frame: the rest of this read is dropped.
        if (body < 1) return std::nullopt;
        size_t frame = static_cast<size_t>(body) + PackHeadSize + ProtoIdSize;
        if (pos + frame > mLength) {
            _leaveBytes.emplace(mBytes + pos, mBytes + mLength);
            return std::nullopt;
        }
        Bytes packet(mBytes + pos + PackHeadSize, mBytes + pos + frame);
        mStartByteIdx = pos + frame;
        return packet;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

// Indexes wrap at 128, so byte 130 of an array, which has index 128, gets entry 0 again.
int32_t CProto::GetMask(int mIndex) {
    return MaskTable[static_cast<size_t>(mIndex) % MaskTable.size()];
}

Bytes& CProto::Enc(Bytes& mBytes) {
    if (mBytes.size() <= 2) return mBytes;
    for (size_t i = 2; i < mBytes.size(); ++i)
        mBytes[i] = static_cast<uint8_t>(mBytes[i] + GetMask(static_cast<int>(i - 2)));
    return mBytes;
}

Bytes& CProto::Dec(Bytes& mBytes) {
    if (mBytes.size() < 2) {
        Log::Error("CProto.Dec: an array of " + std::to_string(mBytes.size()) +
                   " bytes has no 2-byte length; left unchanged");
        return mBytes;
    }
    // Unlike the frame's length field, this one is big-endian: 01 2C means 300. Bytes past the
    // stated length stay as they are.
    size_t length = static_cast<size_t>(mBytes[0]) * 256 + mBytes[1];
    if (mBytes.size() < length + 2) {
        Log::Error("CProto.Dec: the length says " + std::to_string(length) + " bytes but only " +
                   std::to_string(mBytes.size() - 2) + " follow; left unchanged");
        return mBytes;
    }
    for (size_t i = 2; i < length + 2; ++i)
        mBytes[i] = static_cast<uint8_t>(mBytes[i] - GetMask(static_cast<int>(i - 2)));
    return mBytes;
}

}  // namespace M_Core
