#pragma once
// An in-memory byte stream with one position shared by reads and writes. Made empty it grows as
// it is written; made over given bytes it keeps their size and writes overwrite them in place.
#include <cstddef>
#include <cstdint>

#include "framework/net/Bytes.h"

namespace M_Core {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes mData) : _data(std::move(mData)), _growable(false) {}

    size_t Length() const { return _data.size(); }
    size_t Position() const { return _position; }
    size_t Remaining() const { return _data.size() - _position; }
    bool CanGrow() const { return _growable; }

    // Copies up to mCount bytes from the position into mOut; returns how many were copied.
    size_t Read(uint8_t* mOut, size_t mCount);
    // The next byte, or -1 at the end.
    int ReadByte();
    // Writes mCount bytes at the position. A stream made over given bytes that has no room
    // throws std::length_error and writes nothing.
    void Write(const uint8_t* mIn, size_t mCount);
    // Moves the position on by up to mCount bytes; returns how far it moved.
    size_t Skip(size_t mCount);

    // The whole content, from offset 0 to the length.
    const Bytes& Data() const { return _data; }

private:
    Bytes _data;
    size_t _position = 0;
    bool _growable = true;
};

}  // namespace M_Core
