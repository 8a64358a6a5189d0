/*
 * Copies bytes between caller buffers and one vector at a shared position. The position never
 * passes the end, which keeps Remaining() from wrapping: reads and skips are cut to what is left,
 * and a write enlarges the vector before it moves on.
 */
#include "framework/net/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace M_Core {

size_t MemoryStream::Read(uint8_t* mOut, size_t mCount) {
    size_t n = std::min(mCount, Remaining());
    if (n) std::memcpy(mOut, _data.data() + _position, n);
    _position += n;
    return n;
}

int MemoryStream::ReadByte() {
    if (_position >= _data.size()) return -1;
    return _data[_position++];
}

void MemoryStream::Write(const uint8_t* mIn, size_t mCount) {
    // An empty write returns early because mIn may then be null, as the data pointer of an empty
    // vector can be.
    if (mCount == 0) return;
    size_t end = _position + mCount;
    if (end > _data.size()) {
        if (!_growable)
            throw std::length_error("cannot write " + std::to_string(mCount) + " bytes at position " +
                                    std::to_string(_position) + ": the buffer over given data holds " +
                                    std::to_string(_data.size()) + " bytes and does not grow");
        _data.resize(end);
    }
    std::memcpy(_data.data() + _position, mIn, mCount);
    _position = end;
}

size_t MemoryStream::Skip(size_t mCount) {
    size_t n = std::min(mCount, Remaining());
    _position += n;
    return n;
}

}  // namespace M_Core
