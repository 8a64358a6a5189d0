#pragma once
// EncodingUtil: which text encoding a file or stream holds, from its byte-order mark, and a
// UTF-8 validity scan.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/TextEncoding.h"

class EncodingUtil {
public:
    static inline const std::array<uint8_t, 3> BYTES_UNICODE = {0xFF, 0xFE, 0x41};
    static inline const std::array<uint8_t, 3> BYTES_BIGUNICODE = {0xFE, 0xFF, 0x00};
    static inline const std::array<uint8_t, 3> BYTES_UTF8 = {0xEF, 0xBB, 0xBF};

    // Opens the existing file and sniffs its mark (as GetEncoding of a file stream); throws
    // std::runtime_error when the file cannot be opened.
    static TextEncoding GetEncoding(const std::string& mFilePath);
    // Mark sniffing on a seekable stream, which is left positioned at its start; Default for a
    // null stream or one shorter than two bytes.
    static TextEncoding GetEncoding(std::istream* mFileStream);
    // Mark probe and then a UTF-8 scan of the rest, on any readable stream, which is closed
    // (destroyed) before the result is returned. Passes on the scan's "is not utf8!" error.
    static TextEncoding GetEncoding(std::unique_ptr<std::istream> mStream);

    // Whether the bytes are well-formed UTF-8 lead and continuation bytes (sequences of up to
    // six bytes). Throws std::runtime_error("is not utf8!") when the data ends inside a sequence.
    static bool IsUTF8Bytes(std::string_view mBytes);
};
