#include "engine/audio/SndfileLibrary.h"

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {

constexpr const char* kSndfileFile = "libsndfile.so.1";

PlatformResult<const SndfileLibrary*> Load(SndfileLibrary& sf) {
    SharedLibrary library(kSndfileFile);
    auto find = [&](auto*& slot, const char* name) { library.Find(slot, name); };
    find(sf.open_virtual, "sf_open_virtual");
    find(sf.readf_float, "sf_readf_float");
    find(sf.error, "sf_error");
    find(sf.strerror, "sf_strerror");
    find(sf.close, "sf_close");
    if (PlatformStatus outcome = library.Outcome(); !outcome) return outcome;
    return &sf;
}

}  // namespace

PlatformResult<const SndfileLibrary*> LoadSndfile() {
    static SndfileLibrary sf;
    static const PlatformResult<const SndfileLibrary*> loaded = Load(sf);
    return loaded;
}

}  // namespace tw
