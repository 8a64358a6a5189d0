#pragma once
// Bounds on what one entry of a package zip or a bundle may inflate to. An entry over either
// bound is refused with an error naming the file and the limit, before anything of the claimed
// size is allocated. Documented in docs/packaging.md.
#include <cstdint>
#include <string>

namespace tw {

// Largest inflated size of one entry: 256 MiB.
inline constexpr uint64_t kMaxArchiveEntryBytes = 256ull << 20;
// Largest inflated / compressed size ratio of an entry that inflates past kInflateRatioFloorBytes.
// Deflate reaches about 1000:1 only on runs of one byte; real game files stay far below 256:1.
inline constexpr uint64_t kMaxInflateRatio = 256;
// Entries up to this inflated size may have any ratio (a small file of spaces is fine).
inline constexpr uint64_t kInflateRatioFloorBytes = 4ull << 20;

// Empty when an entry `name` of `compressed` bytes may inflate to `size` bytes; otherwise the
// reason, naming the entry and the limit it passes.
std::string CheckArchiveEntrySize(const std::string& name, uint64_t size, uint64_t compressed);

}  // namespace tw
