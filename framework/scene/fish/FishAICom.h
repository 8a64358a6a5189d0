#pragma once
// FishAICom: a fish of the two-dimensional fishing scene, a UI object that wanders inside its
// swimming area. Idle, it heads for random points of the area and ramps towards random speeds,
// sizes and opacities at random intervals; eating, it swims to the bait marker and stops there;
// hooked, it turns round and flees at a new random speed every frame. The state follows from
// `Point` (a live marker: eat) and `Out` (hook); scripts switch it with the three status
// operations. The object carries a RectTransform, a CanvasGroup and three children "img_dz0",
// "img_dz1", "img_dz2", the frames of the swimming flip-book.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/fish/FishAIInfo.h"
#include "framework/scene/fish/FishAILimit.h"
#include "framework/scene/fish/SwimLimitArea.h"

namespace M_Logic {

class FishAICom : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Logic.FishAICom")

    FishAICom();

    // Fields in declaration order. The records are shared so that scripts holding one see the
    // fish's live values; they are never empty.
    std::vector<tw::Ref<tw::Texture>> fishImg;  // offered to the scripts; not read here
    std::shared_ptr<SwimLimitArea> swimArea;
    std::shared_ptr<FishAILimit> limitFish;
    std::shared_ptr<FishAIInfo> curFish;
    std::shared_ptr<FishAIInfo> tarFish;
    tw::Ref<tw::RectTransform> _rtf;
    tw::Ref<tw::CanvasGroup> _canvas;
    float _swimTime = 0;         // seconds swum so far
    float _changeDicTime = 0;    // seconds left until the next heading change
    float _changeSpeedTime = 0;  // ... the next speed target
    float _changeScaleTime = 0;  // ... the next scale target
    float _changeAlphyTime = 0;  // ... the next opacity target
    float _upSpeedValue = 0;     // speed added per frame
    float _upScaleValue = 0;     // scale added per frame
    float _upAlphaValue = 0;     // opacity added per frame
    tw::Vector2 _bornPos;
    int32_t _imgIdx = 0;  // flip-book frame counter
    tw::Ref<tw::SceneObject> _fishIcon1, _fishIcon2, _fishIcon3;
    float _updateFishImgTime = 0;         // seconds left until the next flip-book frame
    float UpdateFishTime = 0.2f;          // seconds per flip-book frame
    tw::Ref<tw::RectTransform> DiaoDian;  // the bait marker
    tw::Ref<tw::RectTransform> Point;     // the marker being swum to; empty unless eating
    bool Out = false;                     // hooked

    void SetIdleStatus();
    void SetEatStatus();
    // Reverses the heading (+180, not wrapped) and flees.
    void SetHookStatus();

    // --- the area geometry, also used by tools and tests
    // Segment a-b against segment c-d: true and the crossing point when they cross; touching
    // (a product of exactly 0) is no crossing.
    static bool __JISUANJIAODIAN(tw::Vector2 a, tw::Vector2 b, tw::Vector2 c, tw::Vector2 d,
                                 tw::Vector2& hitPoint);
    // Crossing-number test with a half-open rule on each edge's y range; fewer than 3 points
    // contain nothing.
    static bool __InsidePolygon(const std::vector<tw::Vector2>& polygon, tw::Vector2 p);
    // A random point of the area: a random x of its bounding box, then a height between the two
    // lowest crossings of the vertical line there. Nothing when the line meets the edges fewer
    // than twice (a flat top or bottom edge, a line through a vertex, a degenerate area).
    static std::optional<tw::Vector2> __GetRandomBornPos(const std::vector<tw::Vector2>& points);
    // mSourcePoint plus mSpace along the heading mAngle (degrees about the axis facing the viewer).
    static tw::Vector3 _GetPoint(tw::Vector3 mSourcePoint, float mAngle, float mSpace);

    static void Reflect(tw::TypeBuilder<FishAICom>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void __UpdateFishIcon();
    void __TimeWater(float dt);
    // rt: the fish's own rectangle, looked up once per frame.
    void __DoChange(float dt, tw::RectTransform& rt);
    void __DoSwim(float dt, tw::RectTransform& rt);
    // The last point of the area drawn, kept when a draw finds no pair of crossings.
    tw::Vector2 _lastDrawnPoint;
    bool _missingRectLogged = false;
};

}  // namespace M_Logic
