#pragma once
// The Lua module's results (engine/platform/Result.h): loading and running scripts.
#include "engine/platform/Result.h"

namespace tw {

enum class LuaCode {
    Ok,
    NotFound,      // no script of that name in any search place
    ReadFailed,    // the script exists but could not be read
    SyntaxError,   // the script does not compile
    RuntimeError,  // the script raised an error while running
};

const char* ToString(LuaCode code);

using LuaStatus = Status<LuaCode>;
template <class T>
using LuaResult = Result<T, LuaCode>;

}  // namespace tw
