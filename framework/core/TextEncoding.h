#pragma once
// Text encodings of the file helpers. Text in memory is always UTF-8; these name the bytes
// on disk. Default is the platform's default text encoding: UTF-8 without a byte-order mark.
#include <string>
#include <string_view>

enum class TextEncoding {
    Default,           // UTF-8, written without a byte-order mark
    UTF8,              // UTF-8, written with the mark EF BB BF
    Unicode,           // UTF-16 little-endian, written with the mark FF FE
    BigEndianUnicode,  // UTF-16 big-endian, written with the mark FE FF
};

namespace TextCodec {

// The bytes of a UTF-8 text in an encoding, its byte-order mark first. Malformed UTF-8 in the
// text becomes U+FFFD.
std::string Encode(std::string_view text, TextEncoding encoding);
// The UTF-8 text of bytes. A byte-order mark at the start wins over the encoding given (and is
// dropped); malformed sequences become U+FFFD.
std::string Decode(std::string_view bytes, TextEncoding encoding);

}  // namespace TextCodec
