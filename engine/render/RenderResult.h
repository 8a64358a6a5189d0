#pragma once
// The render module's results (engine/platform/Result.h): windows and what they draw.
#include "engine/platform/Result.h"

namespace tw {

enum class RenderCode {
    Ok,
    NoDisplay,    // no window can open (no display, no video driver)
    NoPixels,     // the backend keeps nothing to read back
    WriteFailed,  // a picture could not be written
};

const char* ToString(RenderCode code);

using RenderStatus = Status<RenderCode>;
template <class T>
using RenderResult = Result<T, RenderCode>;

}  // namespace tw
