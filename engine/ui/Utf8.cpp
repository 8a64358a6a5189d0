/*
 * Converts between UTF-8 bytes and code points. Decode reads a lead byte, gathers its continuation
 * bytes and validates the result; Append does the reverse for one code point, and Encode and
 * Length build on these two. Malformed text doesn't survive a round trip: it comes back as encoded
 * U+FFFD.
 */
#include "engine/ui/Utf8.h"

namespace tw::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        // The lead byte's high bits give the number of continuation bytes, its low bits the top of
        // the code point. E2 82 AC starts with 2, then becomes 0x82, then 0x20AC.
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A stray continuation byte or a lead of F8 and above costs one replacement each.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            // On a break j stays on the offending byte, so E2 82 41 yields U+FFFD and then 'A'.
            if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // Smallest value that needs each length, indexed by extra; it rejects overlong forms such
        // as C0 80, which would decode to 0.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Resume at the first byte that wasn't part of the bad sequence.
            out.push_back(kReplacement);
            i = j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and values past 0x10FFFF have no valid UTF-8 form. The replacement itself takes
    // the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

// Counts by decoding, so it agrees with Decode on malformed input, at the cost of a temporary
// vector.
size_t Length(const std::string& text) {
    return Decode(text).size();
}

}  // namespace tw::utf8
