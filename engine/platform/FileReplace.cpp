/*
 * Writes a temporary file beside the target and renames it into place as the last step. The first
 * error is kept in one variable, which skips the flush and rename still ahead and leads to the
 * unlink.
 */
#include "engine/platform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tw {

namespace fs = std::filesystem;

PlatformStatus ReplaceFileContent(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::path target = path;
    // rename would replace the link itself, so the link is resolved first.
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    if (fs::is_directory(target, ec)) return {PlatformCode::BadArgument, "is a folder"};
    // Unique per process and call, so concurrent writers of one file never share a temporary.
    static std::atomic<unsigned> counter{0};
    std::string temp =
        target.string() + ".tw-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return {PlatformCode::WriteFailed, std::generic_category().message(errno)};
    struct stat old {};
    // The umask cuts the creation mode, so an existing file's bits are set explicitly.
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    const char* data = bytes.data();
    size_t left = bytes.size();
    int error = 0;
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed even after a failure, but the earlier error is the one reported.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return {PlatformCode::WriteFailed, std::generic_category().message(error)};
    }
    return PlatformStatus::Ok();
}

}  // namespace tw
