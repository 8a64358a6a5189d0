/*
 * Turns a render result code into its fixed text name, with "?" for a value outside the enum.
 */
#include "engine/render/RenderResult.h"

namespace tw {

const char* ToString(RenderCode code) {
    switch (code) {
        case RenderCode::Ok: return "Ok";
        case RenderCode::NoDisplay: return "NoDisplay";
        case RenderCode::NoPixels: return "NoPixels";
        case RenderCode::WriteFailed: return "WriteFailed";
    }
    return "?";
}

}  // namespace tw
