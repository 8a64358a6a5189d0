#pragma once
// The audio module's results (engine/platform/Result.h): decoding clips, opening outputs.
#include "engine/platform/Result.h"

namespace tw {

enum class AudioCode {
    Ok,
    Malformed,    // the clip's bytes do not decode
    TooLarge,     // a clip over the length or channel limits
    Unsupported,  // a valid clip form this engine does not play (a rate out of range)
    NoDevice,     // no output device opens, or the driver plays nothing
};

const char* ToString(AudioCode code);

using AudioStatus = Status<AudioCode>;
template <class T>
using AudioResult = Result<T, AudioCode>;

}  // namespace tw
