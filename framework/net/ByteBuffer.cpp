/*
 * Encodes and decodes packet fields over an in-memory stream. Multi-byte numbers pass through one
 * pair of templates that shift bytes explicitly, so the layout does not depend on the machine's
 * byte order. Signed and floating values are first turned into unsigned integers of the same
 * width. Lengths from scripts are checked before the stream is touched, and stream access goes
 * through one accessor that refuses a closed buffer.
 */
#include "framework/net/ByteBuffer.h"

#include <bit>
#include <charconv>
#include <stdexcept>

namespace M_Core {

ByteBuffer::ByteBuffer() : stream(std::make_unique<MemoryStream>()) {}

ByteBuffer::ByteBuffer(Bytes data) : stream(std::make_unique<MemoryStream>(std::move(data))) {}

void ByteBuffer::Close() {
    stream.reset();
}

// Close releases the stream, so a null pointer is the closed state; going through here turns later
// use into an exception instead of a null dereference.
MemoryStream& ByteBuffer::Stream() const {
    if (!stream) throw std::logic_error("ByteBuffer: the buffer is closed");
    return *stream;
}

// Must run before a script's int becomes a size_t, since -1 would otherwise turn into a huge
// count. The what text names the argument in the message, as in "negative length -1".
size_t ByteBuffer::CheckLength(int len, const char* what) {
    if (len < 0)
        throw std::invalid_argument(std::string("ByteBuffer: negative ") + what + " " + std::to_string(len));
    return static_cast<size_t>(len);
}

template <class U>
void ByteBuffer::WriteUnsigned(U value) {
    uint8_t bytes[sizeof(U)];
    // Lowest byte first: the short 0x1234 is written as 34 12.
    for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Stream().Write(bytes, sizeof(U));
}

template <class U>
U ByteBuffer::ReadUnsigned() {
    uint8_t bytes[sizeof(U)] = {};
    Stream().Read(bytes, sizeof(U));  // missing high-order bytes stay zero
    U value = 0;
    // The inner cast widens the byte before the shift; a plain uint8_t would be promoted to int,
    // and shifting that by 32 or more for a 64-bit value is undefined. With only the byte 34 left,
    // a short reads as 0x0034.
    for (size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return value;
}

void ByteBuffer::WriteByte(uint8_t v) {
    Stream().Write(&v, 1);
}
void ByteBuffer::WriteShort(int16_t v) {
    WriteUnsigned(static_cast<uint16_t>(v));
}
void ByteBuffer::WriteInt(int32_t v) {
    WriteUnsigned(static_cast<uint32_t>(v));
}
void ByteBuffer::WriteFloat(float v) {
    // Keeps the bit pattern, not the numeric value: 1.0f is 0x3F800000 and is written as 00 00 80
    // 3F.
    WriteUnsigned(std::bit_cast<uint32_t>(v));
}
void ByteBuffer::WriteDouble(double v) {
    WriteUnsigned(std::bit_cast<uint64_t>(v));
}

void ByteBuffer::WriteLong(const std::string& v) {
    // Parsed before the write, so text that is refused leaves the content and the position
    // unchanged.
    int64_t value = ParseLong(v);
    WriteUnsigned(static_cast<uint64_t>(value));
}

void ByteBuffer::WriteString(const std::string& v) {
    Stream().Write(reinterpret_cast<const uint8_t*>(v.data()), v.size());
}

void ByteBuffer::WriteByteArray(const Bytes& buf) {
    Stream().Write(buf.data(), buf.size());
}

void ByteBuffer::SetBytes(const Bytes& buf, int start, int len) {
    size_t from = CheckLength(start, "start");
    size_t count = CheckLength(len, "length");
    // Compared by subtraction because from + count could wrap where size_t is narrow; the first
    // test ensures that the subtraction does not. For 10 bytes, start 8 with length 3 fails (3 >
    // 2), while start 10 with length 0 passes and writes nothing.
    if (from > buf.size() || count > buf.size() - from)
        throw std::out_of_range("ByteBuffer.SetBytes: " + std::to_string(len) + " bytes from index " +
                                std::to_string(start) + " run past the end of an array of " +
                                std::to_string(buf.size()) + " bytes");
    Stream().Write(buf.data() + from, count);
}

int ByteBuffer::ReadByte() {
    return Stream().ReadByte();
}
int16_t ByteBuffer::ReadShort() {
    // The cast restores the sign: FF FF is read as 65535 and becomes -1.
    return static_cast<int16_t>(ReadUnsigned<uint16_t>());
}
int32_t ByteBuffer::ReadInt() {
    return static_cast<int32_t>(ReadUnsigned<uint32_t>());
}
float ByteBuffer::ReadFloat() {
    return std::bit_cast<float>(ReadUnsigned<uint32_t>());
}
double ByteBuffer::ReadDouble() {
    return std::bit_cast<double>(ReadUnsigned<uint64_t>());
}
std::string ByteBuffer::ReadLong() {
    return FormatLong(static_cast<int64_t>(ReadUnsigned<uint64_t>()));
}

// The result has len bytes even when fewer remain, so a caller cannot detect a short read from its
// size.
Bytes ByteBuffer::ReadBlock(size_t len) {
    MemoryStream& s = Stream();
    Bytes out(len);  // bytes beyond the end stay zero
    s.Read(out.data(), len);
    return out;
}

std::string ByteBuffer::ReadString(int len) {
    Bytes block = ReadBlock(CheckLength(len, "length"));
    return std::string(block.begin(), block.end());
}

Bytes ByteBuffer::ReadByteArray(int len) {
    return ReadBlock(CheckLength(len, "length"));
}

Bytes ByteBuffer::GetBytes(int start, int len) {
    size_t skip = CheckLength(start, "start");
    size_t count = CheckLength(len, "length");
    // Both arguments are already checked, so a negative length does not move the position. With 10
    // 20 30 40 50 and the position at 1, GetBytes(2, 3) skips to 40 and returns 40 50 00.
    Stream().Skip(skip);
    return ReadBlock(count);
}

Bytes ByteBuffer::ToBytes() const {
    return Stream().Data();
}

bool ByteBuffer::IsEnd() const {
    return Stream().Remaining() == 0;
}

int64_t ByteBuffer::ParseLong(const std::string& text) {
    // Blanks are the space and the characters from tab to carriage return, tested directly so that
    // the locale plays no part.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    size_t digits = begin;
    // For " +42 ", trimming leaves "+42" and this step leaves "42" for from_chars.
    if (digits < end && text[digits] == '+') ++digits;  // from_chars takes '-' but not '+'
    const char* first = text.data() + digits;
    const char* last = text.data() + end;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Without this test "+-5" would pass as -5, because the plus is skipped by hand and from_chars
    // accepts the minus.
    bool signAfterPlus = digits > begin && first < last && *first == '-';
    // Covers empty text, a lone "+", and trailing characters as in "12x". A range error is let
    // through here only when the digits reach the end, so an overlong number followed by a letter
    // is reported as malformed, not as out of range.
    if (first == last || signAfterPlus || (ec != std::errc() && ec != std::errc::result_out_of_range) ||
        ptr != last)
        throw std::invalid_argument("ByteBuffer: '" + text + "' is not a decimal 64-bit integer");
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("ByteBuffer: '" + text + "' is outside the 64-bit integer range");
    return value;
}

std::string ByteBuffer::FormatLong(int64_t value) {
    return std::to_string(value);
}

}  // namespace M_Core
