/*
 * LoadSndfile passes the library's file name and Fill to LoadTableOnce; Fill looks up each
 * function by its exported name.
 */
#include "engine/audio/SndfileLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace tw {

namespace {
constexpr const char* kSndfileFile = "libsndfile.so.1";

// Names the functions the table holds.
PlatformStatus Fill(SharedLibrary& library, SndfileLibrary& sf) {
    // A function added to the table needs a line here, or its slot stays null.
    library.Find(sf.open_virtual, "sf_open_virtual");
    library.Find(sf.readf_float, "sf_readf_float");
    library.Find(sf.error, "sf_error");
    library.Find(sf.strerror, "sf_strerror");
    library.Find(sf.close, "sf_close");
    return PlatformStatus::Ok();
}

}  // namespace

PlatformResult<const SndfileLibrary*> LoadSndfile() {
    return LoadTableOnce<SndfileLibrary>(kSndfileFile, Fill);
}

}  // namespace tw
