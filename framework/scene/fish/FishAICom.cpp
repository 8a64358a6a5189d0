/*
 * Moves and draws one fish from the values in curFish, which the idle, eating and hooked
 * behaviours all write to. Each frame the countdowns run first, then __DoChange adjusts heading,
 * speed, size and opacity, and __DoSwim applies the result, so a new heading already counts in the
 * frame that chose it. No state is stored: a live Point wins over Out, and with neither the fish
 * wanders. The polygon in swimArea serves twice, as the source of random goals and as the test
 * that refuses steps leading out of it.
 */
#include "framework/scene/fish/FishAICom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"

namespace M_Logic {

namespace {
// The z part of the 3D cross product: positive when v lies counter-clockwise of u, negative when
// clockwise, 0 when the two are parallel.
float Cross(tw::Vector2 u, tw::Vector2 v) {
    return u.x * v.y - u.y * v.x;
}
tw::Vector3 Xy0(tw::Vector2 v) {
    return {v.x, v.y, 0};
}
}  // namespace

// Each fish gets its own four records. The methods dereference them without a check, so a
// replacement must not be null.
FishAICom::FishAICom()
    : swimArea(std::make_shared<SwimLimitArea>()),
      limitFish(std::make_shared<FishAILimit>()),
      curFish(std::make_shared<FishAIInfo>()),
      tarFish(std::make_shared<FishAIInfo>()) {}

void FishAICom::Reflect(tw::TypeBuilder<FishAICom>& t) {
    t.Field("fishImg", &FishAICom::fishImg)
        .Field("swimArea", &FishAICom::swimArea)
        .Field("limitFish", &FishAICom::limitFish)
        .Field("curFish", &FishAICom::curFish)
        .Field("tarFish", &FishAICom::tarFish)
        .Field("UpdateFishTime", &FishAICom::UpdateFishTime)
        .Field("DiaoDian", &FishAICom::DiaoDian)
        .Field("Point", &FishAICom::Point)
        .Field("Out", &FishAICom::Out)
        .Operation("SetIdleStatus", &FishAICom::SetIdleStatus)
        .Operation("SetEatStatus", &FishAICom::SetEatStatus)
        .Operation("SetHookStatus", &FishAICom::SetHookStatus);
}

// The speed is left as it was: a fish that stopped at the bait stays still until the next speed
// ramp begins.
void FishAICom::SetIdleStatus() {
    Point.Reset();
    Out = false;
}

void FishAICom::SetEatStatus() {
    Out = false;
    // If DiaoDian is empty, Point is empty too, and with Out cleared the fish idles.
    Point = DiaoDian;
}

void FishAICom::SetHookStatus() {
    curFish->swimDicAngle += 180;
    // Point has to be emptied, because __DoChange tests it before Out and would go on eating.
    Point.Reset();
    Out = true;
}

// --- area geometry

bool FishAICom::__JISUANJIAODIAN(tw::Vector2 a, tw::Vector2 b, tw::Vector2 c, tw::Vector2 d,
                                 tw::Vector2& hitPoint) {
    tw::Vector2 ab = b - a, cd = d - c;
    // c and d must lie strictly on opposite sides of the line a-b, which gives products of
    // opposite sign; the next line asks the same of a and b. Parallel segments give the same value
    // twice, so they leave here, before the division by Cross(ab, cd).
    if (Cross(ab, c - a) * Cross(ab, d - a) >= 0) return false;
    if (Cross(cd, a - c) * Cross(cd, b - c) >= 0) return false;
    // The fraction of a-b at which the line c-d is met. For (0,0)-(0,10) against (-1,4)-(1,4) it
    // is -8 / -20 = 0.4, so the hit is (0,4).
    float t = Cross(cd, a - c) / Cross(ab, cd);
    hitPoint = a + ab * t;
    return true;
}

bool FishAICom::__InsidePolygon(const std::vector<tw::Vector2>& polygon, tw::Vector2 p) {
    size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    tw::Vector2 prev = polygon[0];
    // Running to n inclusive lets i % n return to the first vertex and close the outline.
    for (size_t i = 1; i <= n; ++i) {
        tw::Vector2 cur = polygon[i % n];
        // Counts the edges to the right of p at its height. Level edges are skipped, which also
        // keeps the division from having a zero divisor. In a square from (0,0) to (10,10), the
        // point (5,5) meets just the edge at x = 10, so inside flips once and ends true.
        if (prev.y != cur.y && p.y > std::min(prev.y, cur.y) && p.y <= std::max(prev.y, cur.y) &&
            p.x <= std::max(prev.x, cur.x) &&
            (prev.x == cur.x || p.x <= prev.x + (p.y - prev.y) * (cur.x - prev.x) / (cur.y - prev.y)))
            inside = !inside;
        prev = cur;
    }
    return inside;
}

std::optional<tw::Vector2> FishAICom::__GetRandomBornPos(const std::vector<tw::Vector2>& points) {
    if (points.empty()) return std::nullopt;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const auto& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    float rx = Util::Random(minX, maxX);
    // In a diamond with corners (0,-5), (5,0), (0,5) and (-5,0), rx = 2 gives crossings at -3 and
    // 3, and the height is drawn between them.
    tw::Vector2 low{rx, minY}, high{rx, maxY};
    // The two lowest crossings are all the draw needs; the others are only counted past.
    float first = 0, second = 0;
    size_t found = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        tw::Vector2 hit;
        if (!__JISUANJIAODIAN(low, high, points[i], points[(i + 1) % points.size()], hit)) continue;
        // Keeps the two smallest heights in one pass, whatever order the edges come in: hits at 7,
        // 2 and 5 leave first = 2 and second = 5.
        if (found == 0 || hit.y < first) {
            second = first;
            first = hit.y;
            if (found == 0) second = hit.y;
        } else if (found == 1 || hit.y < second) {
            second = hit.y;
        }
        ++found;
    }
    // Going up the line, the stretch between the first two crossings lies inside a simple polygon,
    // while a later stretch may be a gap in a concave one.
    if (found < 2) return std::nullopt;
    return tw::Vector2{rx, Util::Random(first, second)};
}

tw::Vector3 FishAICom::_GetPoint(tw::Vector3 mSourcePoint, float mAngle, float mSpace) {
    return mSourcePoint +
           tw::Quaternion::AngleAxis(mAngle, tw::Vector3::Forward()) * tw::Vector3::Right() * mSpace;
}

// --- life cycle

void FishAICom::__UpdateFishIcon() {
    // The counter keeps growing and its remainder picks the one child shown: 4 shows the second.
    int32_t k = _imgIdx % 3;
    Util::SetActive(_fishIcon1.Get(), k == 0);
    Util::SetActive(_fishIcon2.Get(), k == 1);
    Util::SetActive(_fishIcon3.Get(), k == 2);
    // Restarts from the full period and drops any overshoot, so a long frame advances the
    // flip-book by one image, not several.
    _updateFishImgTime = UpdateFishTime;
}

void FishAICom::OnStart() {
    Out = false;
    _rtf = GetComponent<tw::RectTransform>();
    _canvas = GetComponent<tw::CanvasGroup>();
    _fishIcon1 = Util::GetChild(Owner(), "img_dz0");
    _fishIcon2 = Util::GetChild(Owner(), "img_dz1");
    _fishIcon3 = Util::GetChild(Owner(), "img_dz2");
    _imgIdx = 0;
    __UpdateFishIcon();

    tw::Vector2 start = _rtf ? _rtf->AnchoredPosition() : tw::Vector2{};
    // Without a usable area the fish starts where the scene placed it.
    _bornPos = __GetRandomBornPos(swimArea->points).value_or(start);
    // Gives the first heading change a goal even if its own draw fails.
    _lastDrawnPoint = _bornPos;
    if (_rtf) _rtf->SetAnchoredPosition(_bornPos);

    curFish->swimSpeed = limitFish->GetInitSwimSpeed();
    curFish->swimScale = limitFish->GetInitSwimScale();
    curFish->swimAlpha = limitFish->GetInitSwimAlpha();
    curFish->swimDicAngle = static_cast<float>(Util::Random(-180, 180));

    _swimTime = 0;
    _changeDicTime = limitFish->GetRandomChangeTime(limitFish->limitChangeAngleTime);
    _changeSpeedTime = limitFish->GetRandomChangeTime(limitFish->limitChangeSpeedTime);
    _changeScaleTime = limitFish->GetRandomChangeTime(limitFish->limitChangeScaleTime);
    _changeAlphyTime = limitFish->GetRandomChangeTime(limitFish->limitChangeAlphaTime);
    // With no ramps yet, the starting values hold until each countdown first runs out.
    _upSpeedValue = _upScaleValue = _upAlphaValue = 0;
}

void FishAICom::OnUpdate() {
    tw::RectTransform* rt = _rtf.Get();
    if (!rt) {
        if (!_missingRectLogged)
            Log::Error("FishAICom", Owner()->Path() + ": a fish needs a RectTransform to swim");
        _missingRectLogged = true;
        return;
    }
    float dt = GetRuntime()->Time().deltaTime;
    __TimeWater(dt);
    __DoChange(dt, *rt);
    __DoSwim(dt, *rt);
}

// The countdowns run in all states, but the four for heading, speed, scale and opacity are
// restarted only while idle. After a long meal or flight they can be well below zero, and the next
// idle frame then draws all new targets at once.
void FishAICom::__TimeWater(float dt) {
    _swimTime += dt;
    _changeDicTime -= dt;
    _changeSpeedTime -= dt;
    _changeScaleTime -= dt;
    _changeAlphyTime -= dt;
    _updateFishImgTime -= dt;
}

void FishAICom::__DoChange(float dt, tw::RectTransform& rt) {
    FishAIInfo& cur = *curFish;
    if (_updateFishImgTime <= 0) {
        ++_imgIdx;
        __UpdateFishIcon();
    }
    if (tw::RectTransform* point = Point.Get()) {
        // Eat: head for the marker, stop once the fish's head is on it.
        cur.swimDicAngle = Util::Get2DAngle(point->Position(), rt.Position());
        // The head lies ahead of the fish's position by an amount that grows with its size: at
        // scale 0.5 it is 38.4 units along the heading. The distance below compares local
        // positions, so marker and fish need the same parent.
        tw::Vector3 head = _GetPoint(rt.localPosition, cur.swimDicAngle, cur.swimScale * 76.8f);
        if (Util::GetPointSpace(point->localPosition, head) <= 20)
            cur.swimSpeed = 0;
        else if (_upSpeedValue != 0)
            cur.swimSpeed += _upSpeedValue;
        // Cleared after use, so a ramp left over from idling is added once at most. From then on
        // the speed is constant until the head arrives, and size and opacity stay as they are.
        _upSpeedValue = _upScaleValue = _upAlphaValue = 0;
    } else if (Out) {
        // Hook: a fresh random speed every frame, heading and ramps left alone.
        cur.swimSpeed = limitFish->GetInitSwimSpeed();
    } else {
        const FishAILimit& limit = *limitFish;
        // The heading is worked out once per period and not corrected on the way, so the fish
        // swims straight on past its goal until the next change.
        if (_changeDicTime <= 0) {
            _changeDicTime = limit.GetRandomChangeTime(limit.limitChangeAngleTime);
            if (auto drawn = __GetRandomBornPos(swimArea->points)) _lastDrawnPoint = *drawn;
            cur.swimDicAngle = Util::Get2DAngle(Xy0(_lastDrawnPoint), rt.localPosition);
        }
        // Applied before a new ramp is computed, so a new speed ramp takes effect from the next
        // frame, while the scale and opacity ramps below already count in this one.
        if (_upSpeedValue != 0) cur.swimSpeed += _upSpeedValue;
        if (_changeSpeedTime <= 0) {
            float period = _changeSpeedTime = limit.GetRandomChangeTime(limit.limitChangeSpeedTime);
            tarFish->swimSpeed = limit.GetInitSwimSpeed();
            // The share of the gap to close per frame, fixed with this frame's dt. From 40 to 100
            // over 3 s at 0.02 s per frame it is 0.02 * 60 / 3 = 0.4, which takes 150 frames.
            // Uneven frames end near the target, not on it; the next ramp starts from the actual
            // value, so the error does not build up. The period is at least 0.1, so it can divide.
            _upSpeedValue = dt * (tarFish->swimSpeed - cur.swimSpeed) / period;
        }
        if (_changeScaleTime <= 0) {
            float period = _changeScaleTime = limit.GetRandomChangeTime(limit.limitChangeScaleTime);
            tarFish->swimScale = limit.GetInitSwimScale();
            _upScaleValue = dt * (tarFish->swimScale - cur.swimScale) / period;
        }
        if (_changeAlphyTime <= 0) {
            float period = _changeAlphyTime = limit.GetRandomChangeTime(limit.limitChangeAlphaTime);
            tarFish->swimAlpha = limit.GetInitSwimAlpha();
            _upAlphaValue = dt * (tarFish->swimAlpha - cur.swimAlpha) / period;
        }
    }
    // Reached in all three states: eating has just zeroed both ramps, while a hooked fish still
    // follows those set when it was idle.
    if (_upScaleValue != 0) cur.swimScale = std::max(0.0f, cur.swimScale + _upScaleValue);
    if (_upAlphaValue != 0) cur.swimAlpha += _upAlphaValue;
}

void FishAICom::__DoSwim(float dt, tw::RectTransform& rt) {
    const FishAIInfo& cur = *curFish;
    tw::Vector2 step = Util::Get2DVectorBySpace(dt * cur.swimSpeed, cur.swimDicAngle);
    tw::Vector2 next = rt.AnchoredPosition() + step;
    // A step that would end outside is refused whole, not shortened. The fish then stays in place
    // but still turns, scales and fades until its heading or step length brings it back inside.
    if (__InsidePolygon(swimArea->points, next)) rt.SetAnchoredPosition(next);
    if (tw::CanvasGroup* group = _canvas.Get()) group->alpha = cur.swimAlpha;

    // The share of the remaining turn made this frame, capped at 1 to avoid overshooting. At the
    // default factor of 100, a frame of 0.005 s turns halfway and one of 0.01 s or more turns
    // fully.
    float turn = std::min(1.0f, dt * cur.swimDicAngleSpeed);
    tw::Quaternion heading = tw::Quaternion::AngleAxis(cur.swimDicAngle, tw::Vector3::Forward());
    // The world rotation turns toward the heading; the parent's is walked for once.
    if (const tw::Transform* parent = rt.Parent()) {
        tw::Quaternion above = parent->Rotation();
        // The heading is a world angle, so the blend is done in world space and the parent's
        // rotation is then taken off again; otherwise a tilted parent would tilt the heading as
        // well.
        rt.localRotation = above.Inverse() * tw::Quaternion::Slerp(above * rt.localRotation, heading, turn);
    } else {
        rt.localRotation = tw::Quaternion::Slerp(rt.localRotation, heading, turn);
    }

    // Drops the full turns that repeated hooking can add: 390 counts as 30. Between 90 and 270 the
    // rotation alone would show the fish upside down, so its y scale is negated.
    float r = std::fmod(cur.swimDicAngle, 360.0f);
    bool mirrored = r > 90 && r < 270;
    float s = cur.swimScale;
    rt.localScale = {s, mirrored ? -s : s, s};
}

}  // namespace M_Logic
