#pragma once
// The navigation module's results (engine/platform/Result.h): walkable polygons that can't be used.
#include "engine/platform/Result.h"

namespace tw {

enum class NavCode {
    Ok,
    Malformed,  // not a walkable polygon: not finite, flat or not convex seen from above
    TooLarge,   // more points than a polygon has, or fewer than 3
};

const char* ToString(NavCode code);

using NavStatus = Status<NavCode>;

}  // namespace tw
