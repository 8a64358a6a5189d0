// Bundle bytes from outside: the archive and index reader (with every entry read), and the
// clip header readers on the same input. Nothing may crash, hang or overread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AnimatorController.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    tw::AudioInfo info;
    std::string error;
    tw::ReadAudioInfo(bytes, info, error);

    auto opened = tw::BundleArchive::Open(std::vector<uint8_t>(data, data + size));
    if (opened) {
        auto& archive = *opened;
        for (auto& e : archive->Index().entries) {
            std::string content;
            if (!archive->Read(e.path, content)) continue;
            if (e.kind == tw::AssetKind::AnimatorController)
                tw::AnimatorController::Parse(e.name, content, error);
        }
    }
    tw::AnimatorController::Parse("x", std::string(data, data + size), error);
    return 0;
}
