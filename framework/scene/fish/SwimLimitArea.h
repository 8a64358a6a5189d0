#pragma once
// SwimLimitArea: the polygon a fish may swim in, in the UI coordinates of the fish's parent.
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/maths/Math.h"

namespace M_Logic {

struct SwimLimitArea {
    // The vertices in order; the last one joins the first.
    std::vector<tw::Vector2> points;

    static void Reflect(tw::FieldListBuilder<SwimLimitArea>& t) { t.Field("points", &SwimLimitArea::points); }
};

}  // namespace M_Logic
