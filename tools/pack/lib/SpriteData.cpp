/*
 * Turns the text of a sprite data file into per-sprite data on an atlas already filled with its
 * sprites. ApplySpriteData parses the text, finds the sprite for each entry and decodes its image,
 * because borders are checked against real pixel sizes. Faults are collected in the shared
 * Problems and the loop moves on, so one run can report several.
 */
#include "tools/pack/lib/SpriteData.h"

#include <span>

#include "engine/assets/Texture.h"
#include "engine/core/SceneFile.h"

namespace tw::pack {

namespace {
// The count is checked along with the types, so after true a caller can index 0 to count - 1 and
// read doubles.
bool Numbers(const Json& j, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    return true;
}
}  // namespace

void ApplySpriteData(const std::filesystem::path& file, const std::string& text, SourceBundle& atlas,
                     Problems& problems) {
    Json j;
    try {
        j = ParseContentJson(text, "");
    } catch (const ContentError& e) {
        // substr(2) drops the ": " that remains in front of the reason.
        problems.Error(file, std::string(e.what()).substr(2));  // "<file>: <reason>", with the file left empty
        return;
    }
    if (!j.is_object()) {
        problems.Error(file, "expected an object of sprite names");
        return;
    }
    for (auto& [name, entry] : j.items()) {
        std::string path = "/" + name;
        SourceObject* sprite = nullptr;
        // There is no break, so if several sprite names match once lowered, the last one gets the
        // data.
        for (auto& o : atlas.objects)
            if (o.kind == AssetKind::Sprite && Lower(o.name) == Lower(name)) sprite = &o;
        if (!sprite) {
            problems.Error(file, path + ": no sprite '" + name + "' in atlas '" + atlas.name.name + "'");
            continue;
        }
        if (!entry.is_object()) {
            problems.Error(file, path + ": expected an object with \"border\" and/or \"pivot\"");
            continue;
        }
        std::string error;
        // A view into the sprite's own bytes, not a copy; they must stay unchanged while it is in
        // use.
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(sprite->bytes.data()), sprite->bytes.size());
        auto image = Texture::Decode(sprite->name, bytes, error);
        if (!image) continue;  // already reported by the image's own check
        Json data = Json::object();
        bool ok = true;
        for (auto& [key, value] : entry.items()) {
            if (key == "border") {
                bool fits = Numbers(value, 4);
                // Testing fits first keeps value[i] from being read when the value isn't four
                // numbers.
                for (size_t i = 0; fits && i < 4; ++i) fits = value[i].get<double>() >= 0;
                // Opposite edges may meet but not overlap: [12, 10, 12, 10] just fits a 24x20
                // image, as 12 + 12 = 24 and 10 + 10 = 20.
                fits = fits && value[0].get<double>() + value[2].get<double>() <= image->Width() &&
                       value[1].get<double>() + value[3].get<double>() <= image->Height();
                if (!fits) {
                    problems.Error(file, path + "/border: expected [left, bottom, right, top], each 0 or more, "
                                                "within the sprite's " +
                                             std::to_string(image->Width()) + "x" + std::to_string(image->Height()) +
                                             " pixels");
                    ok = false;
                }
            } else if (key == "pivot") {
                if (!Numbers(value, 2)) {
                    problems.Error(file, path + "/pivot: expected [x, y]");
                    ok = false;
                }
            } else {
                problems.Error(file, path + "/" + key + ": unknown key (expected \"border\" or \"pivot\")");
                ok = false;
            }
            data[key] = value;
        }
        // An entry is taken whole or not at all: one bad key leaves the sprite's earlier data as
        // it was.
        if (ok) sprite->data = std::move(data);
    }
}

}  // namespace tw::pack
