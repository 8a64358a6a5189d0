#pragma once
// The optional data file of a sprite atlas, UI/Sprite/<atlas>/sprites.json, naming for sprites
// of the atlas their border (pixels kept unscaled at each edge when an image is drawn sliced) and
// pivot:
//   {"btn_ok": {"border": [12, 10, 12, 10], "pivot": [0.5, 0.5]}}
// The data goes into the bundle's index with each sprite.
#include <filesystem>
#include <string>

#include "tools/pack/lib/PackModel.h"

namespace tw::pack {

inline constexpr const char* kSpriteDataFile = "sprites.json";

// Checks the file against the atlas's sprites and attaches each entry's data to its sprite;
// every fault is an error naming the file and the JSON path.
void ApplySpriteData(const std::filesystem::path& file, const std::string& text, SourceBundle& atlas,
                     Problems& problems);

}  // namespace tw::pack
