#pragma once
// Writes bundle files: a zip archive with bundle.json first, then the stored files in the
// order given, deflated except for formats that are compressed already (PNG, JPEG, GIF, Ogg,
// MP3), which are stored as they are. Every entry gets the same fixed time stamp and
// attributes, so the same index and files always give the same bytes.
#include <string>
#include <vector>

#include "engine/assets/BundleIndex.h"

namespace tw::pack {

struct StoredFile {
    std::string path;  // inside the archive, "/"-separated
    std::string bytes;
};

// The bytes of the bundle file; false with the reason in error when libzip refuses.
bool WriteBundle(const BundleIndex& index, const std::vector<StoredFile>& files, std::string& out,
                 std::string& error);

}  // namespace tw::pack
