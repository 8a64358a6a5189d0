// Image, clip and font bytes from outside, through the asset kinds' decoders: the header checks
// and the PNG, JPEG, GIF, BMP and TGA decoders, the clip header readers. Nothing may crash, hang
// or allocate past the limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Texture.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::EngineLog::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto t = tw::Texture::Decode("fuzz", {data, size}, error)) {
        if (t->Pixels().size() != size_t(t->Width()) * t->Height() * 4 || t->Width() > tw::kMaxTextureSide ||
            t->Height() > tw::kMaxTextureSide)
            __builtin_trap();
    }
    for (tw::AssetKind kind : {tw::AssetKind::Audio, tw::AssetKind::Font}) {
        tw::DecodeInput in;
        in.kind = kind;
        in.name = "fuzz";
        in.bytes.assign(reinterpret_cast<const char*>(data), size);
        in.fileName = "fuzz";
        (void)tw::DecodeAsset(std::move(in));
    }
    return 0;
}
