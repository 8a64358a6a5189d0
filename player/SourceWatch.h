#pragma once
// Watches a source tree for changes, for the player's --dev --watch: through inotify (a watch on
// every folder, added as folders appear), or, where inotify can't be set up or when asked, by
// comparing every file's size and time of change once a second. Hidden entries (".git", an
// editor's ".x.swp") are not watched. Polled once a frame from the main thread; nothing blocks.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/pack/lib/PackCache.h"

namespace tw::player {

class SourceWatch {
public:
    // The most folders watched through inotify; a larger tree is polled.
    static constexpr size_t kMaxWatchedFolders = 8192;
    // How long the tree must stay quiet after a change before it is reported: an editor's save
    // is often several writes and renames.
    static constexpr std::chrono::milliseconds kSettle{100};
    static constexpr std::chrono::milliseconds kPollInterval{1000};

    SourceWatch() = default;
    ~SourceWatch();
    SourceWatch(const SourceWatch&) = delete;
    SourceWatch& operator=(const SourceWatch&) = delete;

    // Starts watching root. poll: compare stamps once a second instead of using inotify. Returns
    // how it watches ("inotify", or "polling once a second" with the reason inotify wasn't used).
    std::string Start(const std::filesystem::path& root, bool poll);
    // True once after the tree changed and then stayed quiet for kSettle (or, polling, when a
    // poll found a difference).
    bool Changed();
    bool Polling() const { return _fd < 0; }

private:
    bool WatchTree(const std::filesystem::path& folder, std::string& reason);
    void ReadEvents();
    void StartPolling();

    std::filesystem::path _root;
    int _fd = -1;
    std::map<int, std::filesystem::path> _folders;  // watch descriptor -> folder
    bool _dirty = false;
    std::chrono::steady_clock::time_point _lastEvent;
    std::optional<pack::SourceStamps> _stamps;
    std::chrono::steady_clock::time_point _nextPoll;
};

}  // namespace tw::player
