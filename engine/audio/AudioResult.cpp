#include "engine/audio/AudioResult.h"

namespace tw {

// Names an audio result code for messages; a value outside the enum gives "?" instead of failing.
const char* ToString(AudioCode code) {
    switch (code) {
        case AudioCode::Ok: return "Ok";
        case AudioCode::Malformed: return "Malformed";
        case AudioCode::TooLarge: return "TooLarge";
        case AudioCode::Unsupported: return "Unsupported";
        case AudioCode::NoDevice: return "NoDevice";
    }
    return "?";
}

}  // namespace tw
