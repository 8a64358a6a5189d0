/*
 * Reports changes of a folder tree through one of two modes, told apart by _fd: inotify while it
 * is 0 or more, stamp comparison while it is -1. Start picks the mode, and ReadEvents can switch
 * from inotify to polling later, but nothing switches back. Changed drives both modes and must be
 * called repeatedly, as events are read and stamps compared nowhere else.
 */
#include "player/SourceWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace tw::player {

namespace {

// IN_ONLYDIR makes a path that is no folder fail with ENOTDIR, which WatchTree accepts.
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                           IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

}  // namespace

SourceWatch::~SourceWatch() {
    if (_fd >= 0) ::close(_fd);
}

std::string SourceWatch::Start(const fs::path& root, bool poll) {
    _root = root;
    std::string reason = "--watch-poll";
    if (!poll) {
        // Without IN_NONBLOCK the read in ReadEvents would stall the caller once the queue is
        // empty.
        _fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (_fd < 0) {
            reason = std::string("inotify can't be set up: ") + std::strerror(errno);
        } else if (!WatchTree(root, reason)) {
            ::close(_fd);
            _fd = -1;
            _folders.clear();
        } else {
            return "inotify";
        }
    }
    StartPolling();
    return "polling once a second (" + reason + ")";
}

bool SourceWatch::WatchTree(const fs::path& folder, std::string& reason) {
    auto add = [&](const fs::path& dir) {
        if (_folders.size() >= kMaxWatchedFolders) {
            reason = "more than " + std::to_string(kMaxWatchedFolders) + " folders to watch";
            return false;
        }
        int wd = ::inotify_add_watch(_fd, dir.c_str(), kMask);
        if (wd < 0) {
            // A folder gone again before it could be watched is no failure.
            if (errno == ENOENT || errno == ENOTDIR) return true;
            reason = dir.string() + ": inotify can't watch it: " +
                     (errno == ENOSPC ? std::string("the system's limit of watches (fs.inotify.max_user_watches) is reached")
                                      : std::string(std::strerror(errno)));
            return false;
        }
        // inotify gives the same descriptor for a folder already watched, so a repeated scan
        // overwrites the entry.
        _folders[wd] = dir;
        return true;
    };
    // A folder is watched before its content is listed, so a subfolder made meanwhile is either
    // listed or raises an event.
    if (!add(folder)) return false;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code kind;
        if (Hidden(it->path().filename().string())) {
            // Skips everything below a hidden folder, not just its own entry.
            it.disable_recursion_pending();
        } else if (it->is_directory(kind) && !it->is_symlink(kind)) {
            if (!add(it->path())) return false;
        }
    }
    return true;
}

void SourceWatch::StartPolling() {
    // The baseline: later polls report differences from this moment on.
    _stamps = pack::StampSourceTree(_root);
    _nextPoll = std::chrono::steady_clock::now() + kPollInterval;
}

void SourceWatch::ReadEvents() {
    alignas(inotify_event) char buffer[64 * 1024];
    while (_fd >= 0) {
        ssize_t n = ::read(_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: a name is padded with zeros and len counts the padding, so
            // 16 bytes of name make a record of 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            std::string name = event->len ? std::string(event->name) : std::string();
            // The kernel dropped this watch, for instance because its folder was deleted; its
            // descriptor means nothing from now on.
            if (event->mask & IN_IGNORED) {
                _folders.erase(event->wd);
                continue;
            }
            // An overflow means events were lost, so it counts as a change although it names no
            // file.
            if (!(event->mask & IN_Q_OVERFLOW) && Hidden(name)) continue;
            _dirty = true;
            _lastEvent = std::chrono::steady_clock::now();
            auto folder = _folders.find(event->wd);
            // Files put into a new folder before its watch exists raise no event, but _dirty is
            // already set for the folder itself.
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && folder != _folders.end()) {
                std::string reason;
                if (!WatchTree(folder->second / name, reason)) {
                    // Too big a tree for inotify now: poll from here on.
                    ::close(_fd);
                    _fd = -1;
                    _folders.clear();
                    StartPolling();
                    return;
                }
            }
        }
    }
}

bool SourceWatch::Changed() {
    auto now = std::chrono::steady_clock::now();
    if (_fd >= 0) {
        ReadEvents();
        // ReadEvents may just have fallen back to polling.
        if (_fd >= 0) {
            // Each event restarts the wait: with events at 0 and 60 ms, the first call at 160 ms
            // or later returns true.
            if (!_dirty || now - _lastEvent < kSettle) return false;
            _dirty = false;
            return true;
        }
    }
    // StartPolling took its baseline after this change, so comparing stamps would miss it.
    if (_dirty) {  // seen through inotify before it gave up
        _dirty = false;
        return true;
    }
    if (now < _nextPoll) return false;
    // Counted from now, so a long frame isn't followed by a burst of polls.
    _nextPoll = now + kPollInterval;
    auto stamps = pack::StampSourceTree(_root);
    if (stamps == _stamps) return false;
    _stamps = std::move(stamps);
    return true;
}

}  // namespace tw::player
