/*
 * Determines a text encoding from the leading bytes. The path overload opens the file and hands it
 * to the raw-pointer overload, which judges by the mark alone and rewinds the stream. The
 * unique_ptr overload consumes and destroys its stream, and when no mark fits, IsUTF8Bytes decides
 * between UTF8 and Default.
 */
#include "framework/core/EncodingUtil.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Reads three bytes without a length check, so the caller must hold at least that many.
bool StartsWith(const unsigned char* bytes, const std::array<uint8_t, 3>& mark) {
    return std::equal(mark.begin(), mark.end(), bytes);
}

// The stream's length when it can seek, restoring its position; -1 otherwise.
std::streamoff LengthOf(std::istream& in) {
    // tellg returns -1 while failbit is set, so old error state is cleared before asking for the
    // position.
    in.clear();
    std::streampos here = in.tellg();
    if (here == std::streampos(-1)) return -1;
    in.seekg(0, std::ios::end);
    std::streampos end = in.tellg();
    in.clear();
    in.seekg(here);
    return end == std::streampos(-1) ? -1 : static_cast<std::streamoff>(end);
}

}  // namespace

TextEncoding EncodingUtil::GetEncoding(const std::string& mFilePath) {
    std::error_code ec;
    if (mFilePath.empty() || mFilePath.find('\0') != std::string::npos)
        throw std::runtime_error("GetEncoding: invalid file path '" + mFilePath + "'");
    if (std::filesystem::is_directory(mFilePath, ec))
        throw std::runtime_error("GetEncoding: '" + mFilePath + "' is a folder");
    // Read access is all a mark needs: packaged files are often read-only.
    std::ifstream in(mFilePath, std::ios::binary);
    if (!in) throw std::runtime_error("GetEncoding: could not open file '" + mFilePath + "'");
    return GetEncoding(static_cast<std::istream*>(&in));
}

TextEncoding EncodingUtil::GetEncoding(std::istream* mFileStream) {
    TextEncoding result = TextEncoding::Default;
    if (!mFileStream) return result;
    std::istream& in = *mFileStream;
    std::streamoff length = LengthOf(in);
    if (length < 2) return result;
    in.clear();
    in.seekg(0);
    unsigned char bytes[3] = {0, 0, 0};
    // A two-byte file leaves bytes[2] at 0, so FF FE alone still gives Unicode, whereas FF FE FF
    // falls through to Default.
    in.read(reinterpret_cast<char*>(bytes), length >= 3 ? 3 : 2);
    if (bytes[0] == 0xFE && bytes[1] == 0xFF) {
        result = TextEncoding::BigEndianUnicode;
    } else if (bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] != 0xFF) {
        result = TextEncoding::Unicode;
    } else if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        result = TextEncoding::UTF8;
    }
    in.clear();
    in.seekg(0);
    return result;
}

TextEncoding EncodingUtil::GetEncoding(std::unique_ptr<std::istream> mStream) {
    if (!mStream) return TextEncoding::Default;
    std::streamoff length = LengthOf(*mStream);
    unsigned char head[4] = {0, 0, 0, 0};
    mStream->read(reinterpret_cast<char*>(head), 4);
    auto got = mStream->gcount();
    if (got >= 3) {
        if (StartsWith(head, BYTES_UNICODE)) return TextEncoding::Unicode;
        if (StartsWith(head, BYTES_BIGUNICODE)) return TextEncoding::BigEndianUnicode;
        if (StartsWith(head, BYTES_UTF8)) return TextEncoding::UTF8;
    }
    // The scan covers the content from the fifth byte on; a length beyond int32 reads nothing.
    std::string rest;
    if (length < 0) {
        rest.assign(std::istreambuf_iterator<char>(*mStream), std::istreambuf_iterator<char>());
    } else if (length <= std::numeric_limits<int32_t>::max()) {
        // The length counts the whole stream, but four bytes are already consumed: a 10-byte
        // stream taken from its start delivers 6 here, and gcount trims the buffer from 10 to 6.
        rest.resize(static_cast<size_t>(length));
        mStream->read(rest.data(), length);
        rest.resize(static_cast<size_t>(mStream->gcount()));
    }
    mStream.reset();
    return IsUTF8Bytes(rest) ? TextEncoding::UTF8 : TextEncoding::Default;
}

bool EncodingUtil::IsUTF8Bytes(std::string_view mBytes) {
    // n is 1 between characters, otherwise one more than the continuation bytes still due: E4 sets
    // it to 3, and two bytes of the form 10xxxxxx bring it back to 1.
    int n = 1;
    for (char c : mBytes) {
        auto b = static_cast<unsigned char>(c);
        if (n == 1) {
            if (b < 0x80) continue;
            int lead = 0;
            while (lead < 8 && (b & (0x80 >> lead))) ++lead;
            // One leading 1-bit is a continuation byte without a lead; seven or eight (FE and FF)
            // start no sequence.
            if (lead == 1 || lead >= 7) return false;
            n = lead;
        } else {
            if ((b & 0xC0) != 0x80) return false;
            --n;
        }
    }
    if (n > 1) throw std::runtime_error("is not utf8!");
    return true;
}
