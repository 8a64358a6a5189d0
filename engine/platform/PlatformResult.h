#pragma once
// The platform module's results (engine/platform/Result.h): files, archives, URLs, input scripts.
#include "engine/platform/Result.h"

namespace tw {

enum class PlatformCode {
    Ok,
    NotFound,      // no such file or entry
    ReadFailed,    // the system refused a read
    WriteFailed,   // the system refused a write
    Malformed,     // the bytes or text are not of the expected form
    TooLarge,      // a size or count passes its limit
    Unsupported,   // a valid form this engine does not handle
    BadArgument,   // the caller passed something unusable
};

// The code's name, for messages and tests ("NotFound").
const char* ToString(PlatformCode code);

using PlatformStatus = Status<PlatformCode>;
template <class T>
using PlatformResult = Result<T, PlatformCode>;

}  // namespace tw
