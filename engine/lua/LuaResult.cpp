/*
 * Maps a LuaCode to its enumerator's name as static text; a value outside the enum gives "?",
 * never null.
 */
#include "engine/lua/LuaResult.h"

namespace tw {

const char* ToString(LuaCode code) {
    switch (code) {
        case LuaCode::Ok: return "Ok";
        case LuaCode::NotFound: return "NotFound";
        case LuaCode::ReadFailed: return "ReadFailed";
        case LuaCode::SyntaxError: return "SyntaxError";
        case LuaCode::RuntimeError: return "RuntimeError";
    }
    return "?";
}

}  // namespace tw
