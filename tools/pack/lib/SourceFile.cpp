/*
 * Loads a source file into memory and checks path names, both reporting bad input through their
 * return value. The reader opens the file first and judges the open descriptor, so the type and
 * size it checks belong to the file it reads even if the path is replaced meanwhile. The name
 * check touches no file; the scan applies it while listing, before it reads anything.
 */
#include "tools/pack/lib/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw::pack {

bool ReadSourceFile(const std::filesystem::path& file, std::string& out, std::string& reason) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ENOENT ? "missing" : std::string("can't be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        reason = std::string("can't be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file (a folder, FIFO, socket or device); only files are read";
        ok = false;
    } else if (static_cast<uintmax_t>(st.st_size) > kMaxSourceFileBytes) {
        // The size is refused before any buffer is allocated. Exactly 268435456 bytes still pass;
        // one more does not.
        reason = "is " + std::to_string(st.st_size) + " bytes, beyond the limit of " +
                 std::to_string(kMaxSourceFileBytes) + " bytes (kMaxSourceFileBytes)";
        ok = false;
    }
    if (ok) {
        // An empty file leaves nothing to read, so the loop is skipped and the result is success
        // with empty text.
        out.assign(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        // A file that grows while it is read is cut at the size it had.
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A signal may interrupt the read without any harm to the file, so it is tried again
            // before errors are handled.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::string("can't be read: ") + std::strerror(errno);
                ok = false;
                break;
            }
            // The file ended early because it shrank; the resize below drops the unfilled tail.
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return ok;
}

bool IsUtf8Name(const std::filesystem::path& rel) {
    const std::string s = rel.string();
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 matches no case and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // The mask strips the length bits. For C3 A9, 0xC3 & 0x1f is 3, and 3 << 6 | 0x29 makes
        // 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (size_t k = 1; k < n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            cp = cp << 6 | (d & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 AF decodes to 0x2F, below the 0x80 that two bytes
        // must reach, and is refused.
        if (cp < least[n] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += n;
    }
    return true;
}

}  // namespace tw::pack
