/*
 * Turns a style into the text used in emitter object names.
 */
#include "framework/core/AudioInfo.h"

namespace M_Core {

std::string AudioStyleName(AudioStyle mStyle) {
    switch (mStyle) {
        case AudioStyle::Music:
            return "Music";
        case AudioStyle::Sound:
            return "Sound";
    }
    // Reached for values outside the enum: 3 gives "3".
    return std::to_string(static_cast<int32_t>(mStyle));
}

}  // namespace M_Core
