/*
 * Turns a platform code into its fixed name for messages and tests.
 */
#include "engine/platform/PlatformResult.h"

namespace tw {

const char* ToString(PlatformCode code) {
    // Each code needs its own case here; a value without one falls through to "?".
    switch (code) {
        case PlatformCode::Ok: return "Ok";
        case PlatformCode::NotFound: return "NotFound";
        case PlatformCode::ReadFailed: return "ReadFailed";
        case PlatformCode::WriteFailed: return "WriteFailed";
        case PlatformCode::Malformed: return "Malformed";
        case PlatformCode::TooLarge: return "TooLarge";
        case PlatformCode::Unsupported: return "Unsupported";
        case PlatformCode::BadArgument: return "BadArgument";
    }
    return "?";
}

}  // namespace tw
