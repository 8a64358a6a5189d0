// M_Logic.FishAICom and its records. The records cross by reference: `fish.curFish.swimSpeed = 0`
// changes the fish, and a record a script keeps stays valid after the fish is gone. Assigning a
// whole record (`fish.curFish = other`) copies its values into the fish's own record.
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaConvertContainers.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/scene/fish/FishAICom.h"

namespace M_Logic {

namespace {

// Gives scripts a fish component whose area, ranges, current values and targets are live records.
// RecordProperty turns one shared_ptr member of FishAICom into a getter and a setter; BindFish
// registers the three record classes, builds four such pairs and hands them to the Property calls
// on FishAICom. Timers, ramp values and markers are bound as plain fields instead, so a script
// write to them lands directly in the member.
template <class R>
auto RecordProperty(std::shared_ptr<R> FishAICom::*member) {
    // The deduced return type is the shared_ptr itself, not a reference, so each read produces
    // another owner of the same record. That shared ownership is what lets a record outlive its
    // fish.
    auto get = [member](const FishAICom& f) { return f.*member; };
    // The member pointer is captured by value, so both lambdas stay usable after RecordProperty
    // has returned.
    auto set = [member](FishAICom& f, const std::shared_ptr<R>& value) {
        // Checked before anything is written, because the copy below reads through the pointer; a
        // refused nil leaves the fish's record as it was.
        if (!value) throw std::invalid_argument("a fish's records can't be nil");
        // Writes through the fish's pointer instead of replacing it, so a script already holding
        // this record sees the new values too. With a.curFish at speed 50 and b.curFish at 80,
        // assigning b.curFish to a.curFish makes a's speed 80, and setting b's to 10 afterwards
        // leaves a's at 80. Comparing the pointers skips copying a record onto itself. The fish's
        // own pointer must not be null here.
        if (value != f.*member) *(f.*member) = *value;
    };
    // The order is fixed by the callers: first is passed to Property as the getter and second as
    // the setter.
    return std::make_pair(get, set);
}

}  // namespace

void LuaBinds::BindFish(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    // The closing edge is implied, so a script lists each vertex once: (0, 0), (100, 0), (100, 50)
    // describes a triangle whose third edge runs from (100, 50) back to (0, 0).
    bind.Class<SwimLimitArea>("M_Logic.SwimLimitArea", "The polygon a fish may swim in")
        .Constructor<>("An empty area")
        .Field("points", &SwimLimitArea::points,
               "The polygon's vertices in order (the last joins the first); fewer than 3 hold nothing");
    // Each range is one Vector2, so a script sets both ends together: (20, 60) in limitSwimSpeed
    // lets GetInitSwimSpeed give speeds from 20 to 60. The ranges for changing times are seconds
    // between new targets, not the targets themselves.
    bind.Class<FishAILimit>("M_Logic.FishAILimit",
                            "A fish's random ranges, each a Vector2 whose components are the ends")
        .Constructor<>("Ranges at their defaults")
        .Field("limitSwimSpeed", &FishAILimit::limitSwimSpeed, "Range of swimming speeds")
        .Field("limitSwimScale", &FishAILimit::limitSwimScale, "Range of scales")
        .Field("limitSwimAlpha", &FishAILimit::limitSwimAlpha, "Range of opacities")
        .Field("limitUpSwimSpeed", &FishAILimit::limitUpSwimSpeed, "Carried, not read")
        .Field("limitUpSwimScale", &FishAILimit::limitUpSwimScale, "Carried, not read")
        .Field("limitUpSwimAlpha", &FishAILimit::limitUpSwimAlpha, "Carried, not read")
        .Field("limitChangeSpeedTime", &FishAILimit::limitChangeSpeedTime,
               "Range of seconds between speed targets (lower end at least 0.1)")
        .Field("limitChangeScaleTime", &FishAILimit::limitChangeScaleTime,
               "Range of seconds between scale targets (lower end at least 0.1)")
        .Field("limitChangeAlphaTime", &FishAILimit::limitChangeAlphaTime,
               "Range of seconds between opacity targets (lower end at least 0.1)")
        .Field("limitChangeAngleTime", &FishAILimit::limitChangeAngleTime,
               "Range of seconds between heading changes (lower end at least 0.1)")
        .Method("GetInitSwimSpeed", &FishAILimit::GetInitSwimSpeed, "A random speed from limitSwimSpeed")
        .Method("GetInitSwimScale", &FishAILimit::GetInitSwimScale, "A random scale from limitSwimScale")
        .Method("GetInitSwimAlpha", &FishAILimit::GetInitSwimAlpha, "A random opacity from limitSwimAlpha");
    // One class serves both curFish and tarFish, so assigning one to the other is a plain copy of
    // values and the two records stay separate. Headings follow the usual mathematical sense: 90
    // points along +y and 180 along -x.
    bind.Class<FishAIInfo>("M_Logic.FishAIInfo", "A fish's swimming values (current ones, or targets)")
        .Constructor<>("A record at its defaults")
        .Field("swimSpeed", &FishAIInfo::swimSpeed, "UI units per second")
        .Field("swimDicAngleSpeed", &FishAIInfo::swimDicAngleSpeed, "Turning rate factor (default 100)")
        .Field("swimScale", &FishAIInfo::swimScale, "Scale")
        .Field("swimAlpha", &FishAIInfo::swimAlpha, "Opacity")
        .Field("swimDicAngle", &FishAIInfo::swimDicAngle,
               "Heading in degrees, 0 along +x, counter-clockwise");

    // R is deduced from each member, so the one template serves records of different classes. The
    // pairs are kept in locals because Property takes the getter and the setter as separate
    // arguments.
    auto area = RecordProperty(&FishAICom::swimArea);
    auto limit = RecordProperty(&FishAICom::limitFish);
    auto cur = RecordProperty(&FishAICom::curFish);
    auto tar = RecordProperty(&FishAICom::tarFish);
    // Point and Out are bound as fields beside the three status methods that manage them. Writing
    // them from a script changes the member alone and does not run SetEatStatus or SetHookStatus.
    bind.Class<FishAICom, tw::Behaviour>(
            "M_Logic.FishAICom",
            "A fish of the fishing scene that wanders inside its area and reacts to bait and hook")
        .Method("SetIdleStatus", &FishAICom::SetIdleStatus, "Wander: Point = nil, Out = false")
        .Method("SetEatStatus", &FishAICom::SetEatStatus, "Swim to DiaoDian and stop with the head on it")
        .Method("SetHookStatus", &FishAICom::SetHookStatus,
                "Turn round and flee at a new random speed every frame: Out = true")
        .Field("fishImg", &FishAICom::fishImg, "Pictures offered to scripts (not read by the fish)")
        .Property("swimArea", area.first, area.second,
                  "Where the fish may be (assigning copies the record; nil is refused)")
        .Property("limitFish", limit.first, limit.second, "Its random ranges (assigning copies the record)")
        .Property("curFish", cur.first, cur.second,
                  "Its current values (shared with the fish; assigning copies)")
        .Property("tarFish", tar.first, tar.second,
                  "Its current targets (shared with the fish; assigning copies)")
        .Field("_swimTime", &FishAICom::_swimTime, "Seconds swum so far")
        .Field("_changeDicTime", &FishAICom::_changeDicTime, "Seconds until the next heading change")
        .Field("_changeSpeedTime", &FishAICom::_changeSpeedTime, "Seconds until the next speed target")
        .Field("_changeScaleTime", &FishAICom::_changeScaleTime, "Seconds until the next scale target")
        .Field("_changeAlphyTime", &FishAICom::_changeAlphyTime, "Seconds until the next opacity target")
        .Field("_upSpeedValue", &FishAICom::_upSpeedValue, "Speed added per frame while ramping")
        .Field("_upScaleValue", &FishAICom::_upScaleValue, "Scale added per frame while ramping")
        .Field("_upAlphaValue", &FishAICom::_upAlphaValue, "Opacity added per frame while ramping")
        .Field("_bornPos", &FishAICom::_bornPos, "Birth position")
        .Field("UpdateFishTime", &FishAICom::UpdateFishTime, "Seconds per flip-book frame (default 0.2)")
        .Field("DiaoDian", &FishAICom::DiaoDian, "The bait marker")
        .Field("Point", &FishAICom::Point, "The marker being swum to (eat state), or nil")
        .Field("Out", &FishAICom::Out, "True once hooked");
}

}  // namespace M_Logic
