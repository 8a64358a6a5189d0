/*
 * Gives the name of a navigation result code, or "?" for a value outside the enum.
 */
#include "engine/nav/NavResult.h"

namespace tw {

const char* ToString(NavCode code) {
    switch (code) {
        case NavCode::Ok:
            return "Ok";
        case NavCode::Malformed:
            return "Malformed";
        case NavCode::TooLarge:
            return "TooLarge";
    }
    return "?";
}

}  // namespace tw
