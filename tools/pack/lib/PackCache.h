#pragma once
// What a repack into the same OUT takes from the run before it (the player's --dev): the size
// and time of change of every source file that run read, and the bundles it made, each with the
// digest of its inputs. Bundle files are the same bytes for the same inputs, so a bundle whose
// inputs are known is not made again when its file is still in OUT; and when no source file's
// stamp differs, the run reads and writes nothing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "tools/pack/lib/Packer.h"

namespace tw::pack {

struct SourceStamp {
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // time of the last change, nanoseconds since the epoch
    bool operator==(const SourceStamp&) const = default;
};
// Path below SOURCE ("/"-separated) -> stamp.
using SourceStamps = std::map<std::string, SourceStamp>;

// The most files StampSourceTree stamps; a larger tree is always packed in full.
inline constexpr size_t kMaxStampedFiles = 100000;

// Stamps every regular file below source (a link to a file as that file), skipping hidden
// entries as the packer does. Nothing when the tree can't be listed or has more than
// kMaxStampedFiles files.
std::optional<SourceStamps> StampSourceTree(const std::filesystem::path& source);

struct PackCache {
    SourceStamps sources;              // empty: unknown, the next run reads everything
    std::vector<PackedBundle> bundles;  // what the last successful run made, with inputDigest

    // The record as JSON, and back; FromJson fails (naming the JSON path) on anything else, so a
    // damaged record is dropped rather than trusted.
    Json ToJson() const;
    static std::optional<PackCache> FromJson(const Json& j, std::string& error);
    // Reads or writes the record file (at most kMaxCacheFileBytes); false with the reason.
    static std::optional<PackCache> Load(const std::filesystem::path& file, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
};

inline constexpr uintmax_t kMaxCacheFileBytes = 64u << 20;

}  // namespace tw::pack
