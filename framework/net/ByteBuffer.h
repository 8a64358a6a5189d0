#pragma once
// ByteBuffer: what scripts build outgoing packets with and take received packets apart with.
// One position shared by reads and writes; every multi-byte value is little-endian; strings and
// byte arrays carry no length of their own. 64-bit integers cross as decimal text.
//
// Reads past the end never fail: missing bytes read as zero and the position stops at the end.
// Errors go to the caller as exceptions (a script error on the script side): a long that is not
// decimal text (std::invalid_argument / std::out_of_range), a negative length or start
// (std::invalid_argument), a write past the end of a buffer over given data (std::length_error),
// any use after Close (std::logic_error).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/net/Bytes.h"
#include "framework/net/MemoryStream.h"

namespace M_Core {

class ByteBuffer {
public:
    // An empty buffer that grows as it is written.
    ByteBuffer();
    // A buffer over the given bytes, for reading; it does not grow, writes overwrite in place.
    explicit ByteBuffer(Bytes data);

    void Close();

    void WriteByte(uint8_t v);
    void WriteShort(int16_t v);
    void WriteInt(int32_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    // v: the decimal text of a 64-bit signed integer (optional sign, blanks around it allowed).
    void WriteLong(const std::string& v);
    void WriteString(const std::string& v);  // the text's UTF-8 bytes
    void WriteByteArray(const Bytes& buf);
    // The len bytes of buf beginning at index start.
    void SetBytes(const Bytes& buf, int start, int len);

    int ReadByte();  // 0 to 255, or -1 at the end
    int16_t ReadShort();
    int32_t ReadInt();
    float ReadFloat();
    double ReadDouble();
    std::string ReadLong();  // decimal text
    std::string ReadString(int len);
    Bytes ReadByteArray(int len);
    // len bytes read starting `start` bytes past the position; the position moves past them.
    // GetBytes(0, n) is ReadByteArray(n).
    Bytes GetBytes(int start, int len);

    Bytes ToBytes() const;  // the whole content, whatever the position
    bool IsEnd() const;

    // 64-bit values as decimal text and back; ParseLong throws like WriteLong.
    static int64_t ParseLong(const std::string& text);
    static std::string FormatLong(int64_t value);

private:
    MemoryStream& Stream() const;
    template <class U>
    void WriteUnsigned(U value);
    template <class U>
    U ReadUnsigned();
    Bytes ReadBlock(size_t len);
    static size_t CheckLength(int len, const char* what);

    std::unique_ptr<MemoryStream> stream;
};

}  // namespace M_Core
