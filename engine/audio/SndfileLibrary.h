#pragma once
// libsndfile, loaded by the first clip decoded instead of at start: with its FLAC, Vorbis, Opus
// and MP3 libraries it is eight of the libraries a run would otherwise load before its first
// frame, for sounds that play later or never. Clip decoding reaches it only through this table;
// the names are libsndfile's own without their sf_ prefix.
#include <sndfile.h>

#include "engine/platform/PlatformResult.h"

namespace tw {

struct SndfileLibrary {
    decltype(&sf_open_virtual) open_virtual = nullptr;
    decltype(&sf_readf_float) readf_float = nullptr;
    decltype(&sf_error) error = nullptr;
    decltype(&sf_strerror) strerror = nullptr;
    decltype(&sf_close) close = nullptr;
};

// libsndfile.so.1, loaded on the first call from any thread and kept for the life of the process.
// Fails NotFound with the loader's reason, Unsupported naming a function it lacks; later calls give
// the first call's outcome.
PlatformResult<const SndfileLibrary*> LoadSndfile();

}  // namespace tw
