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

template <class R>
auto RecordProperty(std::shared_ptr<R> FishAICom::*member) {
    auto get = [member](const FishAICom& f) { return f.*member; };
    auto set = [member](FishAICom& f, const std::shared_ptr<R>& value) {
        if (!value) throw std::invalid_argument("a fish's records can't be nil");
        if (value != f.*member) *(f.*member) = *value;
    };
    return std::make_pair(get, set);
}

}  // namespace

void LuaBinds::BindFish(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    bind.Class<SwimLimitArea>("M_Logic.SwimLimitArea")
        .Constructor<>()
        .Field("points", &SwimLimitArea::points);
    bind.Class<FishAILimit>("M_Logic.FishAILimit")
        .Constructor<>()
        .Field("limitSwimSpeed", &FishAILimit::limitSwimSpeed)
        .Field("limitSwimScale", &FishAILimit::limitSwimScale)
        .Field("limitSwimAlpha", &FishAILimit::limitSwimAlpha)
        .Field("limitUpSwimSpeed", &FishAILimit::limitUpSwimSpeed)
        .Field("limitUpSwimScale", &FishAILimit::limitUpSwimScale)
        .Field("limitUpSwimAlpha", &FishAILimit::limitUpSwimAlpha)
        .Field("limitChangeSpeedTime", &FishAILimit::limitChangeSpeedTime)
        .Field("limitChangeScaleTime", &FishAILimit::limitChangeScaleTime)
        .Field("limitChangeAlphaTime", &FishAILimit::limitChangeAlphaTime)
        .Field("limitChangeAngleTime", &FishAILimit::limitChangeAngleTime)
        .Method("GetInitSwimSpeed", &FishAILimit::GetInitSwimSpeed)
        .Method("GetInitSwimScale", &FishAILimit::GetInitSwimScale)
        .Method("GetInitSwimAlpha", &FishAILimit::GetInitSwimAlpha);
    bind.Class<FishAIInfo>("M_Logic.FishAIInfo")
        .Constructor<>()
        .Field("swimSpeed", &FishAIInfo::swimSpeed)
        .Field("swimDicAngleSpeed", &FishAIInfo::swimDicAngleSpeed)
        .Field("swimScale", &FishAIInfo::swimScale)
        .Field("swimAlpha", &FishAIInfo::swimAlpha)
        .Field("swimDicAngle", &FishAIInfo::swimDicAngle);

    auto area = RecordProperty(&FishAICom::swimArea);
    auto limit = RecordProperty(&FishAICom::limitFish);
    auto cur = RecordProperty(&FishAICom::curFish);
    auto tar = RecordProperty(&FishAICom::tarFish);
    bind.Class<FishAICom, tw::Behaviour>("M_Logic.FishAICom")
        .Method("SetIdleStatus", &FishAICom::SetIdleStatus)
        .Method("SetEatStatus", &FishAICom::SetEatStatus)
        .Method("SetHookStatus", &FishAICom::SetHookStatus)
        .Field("fishImg", &FishAICom::fishImg)
        .Property("swimArea", area.first, area.second)
        .Property("limitFish", limit.first, limit.second)
        .Property("curFish", cur.first, cur.second)
        .Property("tarFish", tar.first, tar.second)
        .Field("_swimTime", &FishAICom::_swimTime)
        .Field("_changeDicTime", &FishAICom::_changeDicTime)
        .Field("_changeSpeedTime", &FishAICom::_changeSpeedTime)
        .Field("_changeScaleTime", &FishAICom::_changeScaleTime)
        .Field("_changeAlphyTime", &FishAICom::_changeAlphyTime)
        .Field("_upSpeedValue", &FishAICom::_upSpeedValue)
        .Field("_upScaleValue", &FishAICom::_upScaleValue)
        .Field("_upAlphaValue", &FishAICom::_upAlphaValue)
        .Field("_bornPos", &FishAICom::_bornPos)
        .Field("UpdateFishTime", &FishAICom::UpdateFishTime)
        .Field("DiaoDian", &FishAICom::DiaoDian)
        .Field("Point", &FishAICom::Point)
        .Field("Out", &FishAICom::Out);
}

}  // namespace M_Logic
