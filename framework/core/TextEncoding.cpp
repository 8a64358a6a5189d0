/*
 * Converts between UTF-8 text in memory and bytes in one of four encodings. Everything passes
 * through code points: Encode decodes its UTF-8 input and writes the target form, while Decode
 * picks the source form from a byte order mark or the caller's choice and writes UTF-8. Malformed
 * input never fails; it turns into U+FFFD, so even a UTF-8 to UTF-8 pass can change bytes. No
 * state is kept between calls.
 */
#include "framework/core/TextEncoding.h"

#include <cstdint>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Does not check the code point; callers pass values already free of surrogates and no higher than
// U+10FFFF. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Strict UTF-8 decoding (no overlong forms, no surrogates, nothing above U+10FFFF); each
// malformed sequence gives one U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    // Each code point uses at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Lead bytes C0 and C1 could only start overlong forms, and 80 to BF are continuation
        // bytes without a lead, so both get length 0 and are replaced singly.
        size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length == 0 || b > 0xF4) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: for E2 the length is 3, the mask 0F and the
        // result 2.
        char32_t cp = b & (0x7F >> length);
        size_t j = 1;
        for (; j < length && i + j < s.size(); ++j) {
            auto c = static_cast<unsigned char>(s[i + j]);
            // Stopping here leaves j at the offending byte, which is then decoded afresh: E2 82 41
            // gives U+FFFD and "A".
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects truncated, overlong, surrogate and too large values. Two-byte forms need no
        // overlong test because C2 is the lowest lead accepted.
        bool ok = j == length && !(length == 3 && cp < 0x800) && !(length == 4 && cp < 0x10000) &&
                  cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(ok ? cp : kReplacement);
        i += j;
    }
    return out;
}

// A surrogate without its partner becomes U+FFFD, and the unit after it is read again on its own.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    // Reads two bytes, so the caller must make sure that at + 1 is inside the input.
    auto unit = [&](size_t at) -> char32_t {
        auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t i = 0;
    while (i + 1 < bytes.size()) {
        char32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);  // an odd last byte
    return out;
}

// Writes one 16-bit unit, so code points from 0x10000 up must be split into surrogates first.
void AppendUtf16(std::string& out, char32_t unit, bool bigEndian) {
    char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

}  // namespace

namespace TextCodec {

// An enum variable can hold a number cast from outside its named values; this tells the two apart.
bool IsKnown(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Default:
        case TextEncoding::UTF8:
        case TextEncoding::Unicode:
        case TextEncoding::BigEndianUnicode:
            return true;
    }
    return false;
}

// Lowers ASCII letters only, so the match does not depend on the locale. Plain "UTF-8" maps to
// Default, which writes no mark; the "-bom" and "-sig" names choose the form with one.
std::optional<TextEncoding> FromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    struct Named {
        const char* name;
        TextEncoding encoding;
    };
    static constexpr Named kNames[] = {
        {"default", TextEncoding::Default},   {"utf-8", TextEncoding::Default},
        {"utf8", TextEncoding::Default},      {"utf-8-bom", TextEncoding::UTF8},
        {"utf-8-sig", TextEncoding::UTF8},    {"utf8bom", TextEncoding::UTF8},
        {"unicode", TextEncoding::Unicode},   {"utf-16", TextEncoding::Unicode},
        {"utf-16le", TextEncoding::Unicode},  {"utf16le", TextEncoding::Unicode},
        {"utf-16be", TextEncoding::BigEndianUnicode}, {"utf16be", TextEncoding::BigEndianUnicode},
        {"bigendianunicode", TextEncoding::BigEndianUnicode},
    };
    for (const auto& n : kNames)
        if (lower == n.name) return n.encoding;
    return std::nullopt;
}

std::string KnownEncodings() {
    return "0 (Default), 1 (UTF8), 2 (Unicode), 3 (BigEndianUnicode)";
}

// Both UTF-16 forms and UTF8 start with a byte order mark, even for empty text; Default adds none.
std::string Encode(std::string_view text, TextEncoding encoding) {
    std::string out;
    switch (encoding) {
        case TextEncoding::Default:
        case TextEncoding::UTF8:
            if (encoding == TextEncoding::UTF8) out = "\xEF\xBB\xBF";
            for (char32_t cp : DecodeUtf8(text)) AppendUtf8(out, cp);
            return out;
        case TextEncoding::Unicode:
        case TextEncoding::BigEndianUnicode: {
            bool big = encoding == TextEncoding::BigEndianUnicode;
            // The mark goes through the same byte order as the text: FF FE for little endian, FE
            // FF for big.
            AppendUtf16(out, 0xFEFF, big);
            for (char32_t cp : DecodeUtf8(text)) {
                if (cp >= 0x10000) {
                    // For U+1F600 the offset is 0xF600; its top ten bits give D83D and its low ten
                    // DE00.
                    AppendUtf16(out, 0xD800 + ((cp - 0x10000) >> 10), big);
                    AppendUtf16(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), big);
                } else {
                    AppendUtf16(out, cp, big);
                }
            }
            return out;
        }
    }
    // Reached only for a value outside the enum, which yields an empty string.
    return out;
}

// A byte order mark wins over the encoding asked for and is removed from the result; without one
// the argument decides.
std::string Decode(std::string_view bytes, TextEncoding encoding) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        encoding = TextEncoding::UTF8;
    } else if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
        encoding = TextEncoding::Unicode;
    } else if (bytes.starts_with("\xFE\xFF")) {
        bytes.remove_prefix(2);
        encoding = TextEncoding::BigEndianUnicode;
    }
    switch (encoding) {
        case TextEncoding::Unicode:
            return FromUtf16(bytes, false);
        case TextEncoding::BigEndianUnicode:
            return FromUtf16(bytes, true);
        // Takes Default, UTF8 and any unknown value, so unlike Encode an unknown encoding is read
        // as UTF-8.
        default: {
            std::string out;
            out.reserve(bytes.size());
            for (char32_t cp : DecodeUtf8(bytes)) AppendUtf8(out, cp);
            return out;
        }
    }
}

}  // namespace TextCodec
