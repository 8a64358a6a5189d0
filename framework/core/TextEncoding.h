#pragma once
// Text encodings of the file helpers. Text in memory is always UTF-8; these name the bytes
// on disk. Default is the platform's default text encoding: UTF-8 without a byte-order mark.
#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding {
    Default,           // UTF-8, written without a byte-order mark
    UTF8,              // UTF-8, written with the mark EF BB BF
    Unicode,           // UTF-16 little-endian, written with the mark FF FE
    BigEndianUnicode,  // UTF-16 big-endian, written with the mark FE FF
};

namespace TextCodec {

// Whether the value names one of the encodings above (a number from a script may name none).
bool IsKnown(TextEncoding encoding);
// The encoding of a usual name, in any letter case: "utf-8" / "utf8" (Default: no mark),
// "utf-8-bom" / "utf-8-sig" (UTF8: with the mark), "utf-16le" / "utf-16" / "unicode" (Unicode),
// "utf-16be" (BigEndianUnicode); also the enumeration's own names ("Default", "UTF8", ...).
std::optional<TextEncoding> FromName(std::string_view name);
// "0 (Default), 1 (UTF8), 2 (Unicode), 3 (BigEndianUnicode)", for messages.
std::string KnownEncodings();

// The bytes of a UTF-8 text in an encoding, its byte-order mark first. Malformed UTF-8 in the
// text becomes U+FFFD.
std::string Encode(std::string_view text, TextEncoding encoding);
// The UTF-8 text of bytes. A byte-order mark at the start wins over the encoding given (and is
// dropped); malformed sequences become U+FFFD.
std::string Decode(std::string_view bytes, TextEncoding encoding);

}  // namespace TextCodec
