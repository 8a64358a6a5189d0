#include "engine/audio/SndfileLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace tw {

namespace {

constexpr const char* kSndfileFile = "libsndfile.so.1";

PlatformResult<const SndfileLibrary*> Load(SndfileLibrary& sf) {
    void* handle = dlopen(kSndfileFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return {PlatformCode::NotFound, std::string(kSndfileFile) + " doesn't load: " + (why ? why : "unknown reason")};
    }
    std::string missing;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    find(sf.open_virtual, "sf_open_virtual");
    find(sf.readf_float, "sf_readf_float");
    find(sf.error, "sf_error");
    find(sf.strerror, "sf_strerror");
    find(sf.close, "sf_close");
    if (!missing.empty()) return {PlatformCode::Unsupported, std::string(kSndfileFile) + " lacks " + missing};
    return &sf;
}

}  // namespace

PlatformResult<const SndfileLibrary*> LoadSndfile() {
    static SndfileLibrary sf;
    static const PlatformResult<const SndfileLibrary*> loaded = Load(sf);
    return loaded;
}

}  // namespace tw
