/*
 * Builds ready-made tweens for transforms, UI elements and text, and leaves them with the current
 * runtime's scheduler, which owns them. Simple properties become a Tweener with a getter and a
 * setter; punches, shakes, paths and typed text become a CustomTweener, whose startup captures the
 * starting state and whose apply computes each frame from it. The closures reach their object
 * through a Ref and test it on each use, since the object may be destroyed while the tween lives.
 * State that startup and apply both need sits in a shared_ptr, because each closure is stored
 * separately.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include <algorithm>
#include <cctype>

namespace tw {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180;

Vector3 Round(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// The target is set here so that KillTarget can find the tween and Render can stop writing once
// the object is destroyed.
template <class T, class Get, class Set>
Tweener<T>& Make(Object* target, Get get, Set set, T end, float duration) {
    Tweener<T>& t = Tweens::To<T>(std::move(get), std::move(set), end, duration);
    t.SetTarget(Ref<Object>(target));
    return t;
}

// The scheduler takes ownership, and the returned reference stays valid while the tween exists,
// because the scheduler's vector moves only pointers. TextTo passes a null target.
CustomTweener& MakeCustom(Object* target, float duration, std::function<void()> startup,
                          CustomTweener::Apply apply) {
    TweenScheduler& s = Tweens::Scheduler();
    auto& t = s.Add(std::make_unique<CustomTweener>(s, duration, std::move(startup), std::move(apply)));
    t.SetTarget(Ref<Object>(target));
    return t;
}

// Reads and writes one of a transform's vectors; the transform is reached through a handle, so
// a destroyed one is never touched.
enum class Channel { Position, LocalPosition, LocalScale, LocalEuler, Euler };

Vector3 Read(Transform& t, Channel c) {
    switch (c) {
        case Channel::Position: return t.Position();
        case Channel::LocalPosition: return t.localPosition;
        case Channel::LocalScale: return t.localScale;
        case Channel::LocalEuler: return t.LocalEulerAngles();
        case Channel::Euler: return t.EulerAngles();
    }
    return {};
}

void Write(Transform& t, Channel c, Vector3 v) {
    switch (c) {
        case Channel::Position: t.SetPosition(v); break;
        case Channel::LocalPosition: t.localPosition = v; break;
        case Channel::LocalScale: t.localScale = v; break;
        case Channel::LocalEuler: t.SetLocalEulerAngles(v); break;
        case Channel::Euler: t.SetEulerAngles(v); break;
    }
}

// Each component is blended on its own. On the Euler channels this means plain numbers rather than
// a shortest arc, so going from 0 to 720 makes two full turns.
Tweener<Vector3>& VectorTween(Transform* t, Channel c, Vector3 to, float duration, bool snapping) {
    Ref<Transform> ref(t);
    // From calls the getter without checking the target, so a vanished transform has to yield a
    // value here; it reads as zero.
    auto& tw = Make<Vector3>(
        t, [ref, c] { return ref ? Read(*ref, c) : Vector3{}; },
        [ref, c](const Vector3& v) {
            if (auto* p = ref.Get()) Write(*p, c, v);
        },
        to, duration);
    if (snapping) tw.SetSnapping(Round);
    return tw;
}

// A tween of an offset added to a transform vector read at start: punches, shakes.
CustomTweener& OffsetTween(Transform* t, Channel c, float duration, bool snapping,
                           std::function<void()> prepare, std::function<Vector3(float)> offset) {
    Ref<Transform> ref(t);
    // Startup writes this vector and apply reads it; a by-value capture would give each closure
    // its own copy.
    auto start = std::make_shared<Vector3>();
    return MakeCustom(
        t, duration,
        [ref, c, start, prepare] {
            if (ref) *start = Read(*ref, c);
            if (prepare) prepare();
        },
        [ref, c, start, offset, snapping](float e, int64_t) {
            // Each frame is computed from the captured start, not from the last write, so offsets
            // never pile up. It also means that other changes made to this channel while the tween
            // runs are overwritten.
            Vector3 v = *start + offset(e);
            if (auto* p = ref.Get()) Write(*p, c, snapping ? Round(v) : v);
        });
}

CustomTweener& Punch(Transform* t, Channel c, Vector3 punch, float duration, int vibrato, float elasticity,
                     bool snapping) {
    if (vibrato < 1) vibrato = 1;
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return OffsetTween(t, c, duration, snapping, nullptr, [punch, vibrato, elasticity](float e) {
        // Past 1 the fade factor 1 - e would turn negative and start the swing again, so the
        // offset is held at zero.
        if (e >= 1) return Vector3{};
        float s = std::sin(e * static_cast<float>(vibrato) * 2 * std::numbers::pi_v<float>);
        if (s < 0) s *= elasticity;
        return punch * (s * (1 - e));
    });
}

// Startup draws a list of random offsets that begins and ends at zero, and each frame blends
// between two neighbours in it. A new list is drawn whenever startup runs, not for every loop.
CustomTweener& Shake(Transform* t, Channel c, float duration, Vector3 strength, int vibrato, float randomness,
                     bool fadeOut, bool snapping) {
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    // vibrato counts moves per second: 10 over half a second gives 5 moves, hence 6 points. The
    // minimum of 2 leaves room for at least one random point between the two zero ends.
    int moves = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(duration, 0.0f))));
    auto points = std::make_shared<std::vector<Vector3>>();
    auto prepare = [points, moves, strength, randomness, fadeOut] {
        points->assign(1, Vector3{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < moves; ++i) {
            // Each point lies roughly opposite the one before, give or take randomness degrees.
            // With randomness 0 the shake runs back and forth along one line in the xy plane, and
            // strength.z has no effect.
            angle += 180 + Random::Range(-randomness, randomness);
            float elevation = Random::Range(-randomness, randomness) * 0.5f * kDeg2Rad;
            float a = angle * kDeg2Rad;
            Vector3 dir{std::cos(elevation) * std::cos(a), std::cos(elevation) * std::sin(a), std::sin(elevation)};
            // With 5 moves the random points are scaled by 0.8, 0.6, 0.4 and 0.2.
            float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(moves) : 1;
            points->push_back(Vector3::Scale(dir, strength) * fade);
        }
        // The closing zero offset brings the channel back to where it started.
        points->push_back(Vector3{});
    };
    return OffsetTween(t, c, duration, snapping, prepare, [points](float e) {
        if (points->size() < 2) return Vector3{};
        float at = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(points->size() - 1);
        // The cap keeps i + 1 inside the list. With 6 points, 0.5 gives at = 2.5, so i = 2 and f =
        // 0.5; at 1 the cap gives i = 4 and f = 1, which is exactly the last point.
        size_t i = std::min(static_cast<size_t>(at), points->size() - 2);
        float f = at - static_cast<float>(i);
        return (*points)[i] + ((*points)[i + 1] - (*points)[i]) * f;
    });
}

// One custom tween moves straight to the goal and adds a parabola to y for each jump. It is
// wrapped in a sequence, which is what the caller gets.
Sequence& JumpTween(Transform* t, Channel c, Vector3 to, float power, int jumps, float duration, bool snapping) {
    if (jumps < 1) jumps = 1;
    Ref<Transform> ref(t);
    auto start = std::make_shared<Vector3>();
    auto& hop = MakeCustom(
        t, duration, [ref, c, start] { *start = ref ? Read(*ref, c) : Vector3{}; },
        [ref, c, start, to, power, jumps, snapping](float e, int64_t) {
            Vector3 v = *start + (to - *start) * e;
            float u = e * static_cast<float>(jumps);
            float f = u - std::floor(u);
            // 4 * f * (1 - f) is 0 at both ends of a hop and 1 in its middle, so power is the
            // height. With 2 jumps, e = 0.25 gives u = 0.5, the top of the first hop.
            if (e < 1) v.y += power * 4 * f * (1 - f);
            if (auto* p = ref.Get()) Write(*p, c, snapping ? Round(v) : v);
        });
    // Replaces the scheduler's default ease, which would make the hops unequal in time.
    hop.SetEase(Ease::Linear);
    Sequence& seq = Tweens::NewSequence();
    // KillTarget compares the targets of top-level tweens, so the sequence needs the target
    // itself.
    seq.SetTarget(Ref<Object>(t));
    seq.Append(hop);
    return seq;
}

Tween& RotateTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool world) {
    Ref<Transform> ref(t);
    switch (mode) {
        // Blends quaternions, so the turn takes the shorter way: from 0 to 270 degrees about one
        // axis it goes 90 degrees backwards.
        case RotateMode::Fast: {
            Quaternion end = Quaternion::Euler(euler.x, euler.y, euler.z);
            return Make<Quaternion>(
                t, [ref, world] { return ref ? (world ? ref->Rotation() : ref->localRotation) : Quaternion{}; },
                [ref, world](const Quaternion& q) {
                    if (auto* p = ref.Get()) world ? p->SetRotation(q) : void(p->localRotation = q);
                },
                end, duration);
        }
        // Blends the Euler angles as numbers, which keeps full turns and the given direction.
        case RotateMode::FastBeyond360:
            return VectorTween(t, world ? Channel::Euler : Channel::LocalEuler, euler, duration, false);
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd: {
            auto start = std::make_shared<Quaternion>();
            bool localAxes = mode == RotateMode::LocalAxisAdd;
            return MakeCustom(
                t, duration, [ref, start, world] { *start = ref ? (world ? ref->Rotation() : ref->localRotation) : Quaternion{}; },
                [ref, start, euler, world, localAxes](float e, int64_t loop) {
                    // Finished loops count as whole turns already made: with 90 degrees, loop 1 at
                    // e = 0.5 gives 135. The angle is rebuilt from the start each frame, so
                    // rounding errors do not add up.
                    Vector3 by = euler * (e + static_cast<float>(loop));
                    Quaternion turn = Quaternion::Euler(by.x, by.y, by.z);
                    // A turn on the right of the start acts about the object's own axes; on the
                    // left it acts about the fixed axes of the space that world selects.
                    Quaternion q = localAxes ? *start * turn : turn * *start;
                    if (auto* p = ref.Get()) world ? p->SetRotation(q) : void(p->localRotation = q);
                });
        }
    }
    throw std::logic_error("unknown rotate mode");
}

// Needs i < s.size(), and sets end, the index just past '>', only when it returns true. A letter
// must follow '<' or '</', so "a < b" and "<3" stay plain text, as does a tag that is never closed
// or that meets another '<' first.
bool IsTagStart(const std::string& s, size_t i, size_t& end) {
    if (s[i] != '<') return false;
    size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    // std::isalpha is undefined for negative values, which bytes of non-ASCII text can be where
    // char is signed.
    if (j >= s.size() || !std::isalpha(static_cast<unsigned char>(s[j]))) return false;
    for (; j < s.size(); ++j) {
        if (s[j] == '<') return false;
        if (s[j] == '>') {
            end = j + 1;
            return true;
        }
    }
    return false;
}

// Bytes of the UTF-8 sequence starting with this byte (1 for a malformed one).
size_t CharBytes(unsigned char c) {
    // The tests run from the highest lead byte down, because a 4-byte lead would also pass the
    // lower ones.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

TweenScheduler& Tweens::Scheduler() {
    TweenScheduler* s = TweenScheduler::Current();
    if (!s) throw std::logic_error("Tweens: no runtime is running, so no tween can be made");
    return *s;
}

// The shared float plays the part of the property: the getter reads it at startup, so the tween
// begins at from, and each step stores the new value before passing it on. An empty setter is
// allowed.
Tweener<float>& Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, setter](const float& v) {
                         *value = v;
                         if (setter) setter(v);
                     },
                     to, duration);
}

Sequence& Tweens::NewSequence() {
    TweenScheduler& s = Scheduler();
    return s.Add(std::make_unique<Sequence>(s));
}

Tweener<Vector3>& Tweens::Move(Transform* t, Vector3 to, float duration, bool snapping) {
    return VectorTween(t, Channel::Position, to, duration, snapping);
}
Tweener<Vector3>& Tweens::LocalMove(Transform* t, Vector3 to, float duration, bool snapping) {
    return VectorTween(t, Channel::LocalPosition, to, duration, snapping);
}
Tweener<Vector3>& Tweens::LocalScale(Transform* t, Vector3 to, float duration) {
    return VectorTween(t, Channel::LocalScale, to, duration, false);
}
Tween& Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, true);
}
Tween& Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, false);
}
Sequence& Tweens::Jump(Transform* t, Vector3 to, float power, int jumps, float duration, bool snapping) {
    return JumpTween(t, Channel::Position, to, power, jumps, duration, snapping);
}
Sequence& Tweens::LocalJump(Transform* t, Vector3 to, float power, int jumps, float duration, bool snapping) {
    return JumpTween(t, Channel::LocalPosition, to, power, jumps, duration, snapping);
}

// Works on the local position, so the object still follows a moving parent during the punch.
CustomTweener& Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                                     bool snapping) {
    return Punch(t, Channel::LocalPosition, punch, duration, vibrato, elasticity, snapping);
}
CustomTweener& Tweens::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalEuler, punch, duration, vibrato, elasticity, false);
}
CustomTweener& Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalScale, punch, duration, vibrato, elasticity, false);
}
CustomTweener& Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                     bool fadeOut, bool snapping) {
    return Shake(t, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut, snapping);
}
CustomTweener& Tweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                     bool fadeOut) {
    return Shake(t, Channel::LocalEuler, duration, strength, vibrato, randomness, fadeOut, false);
}
CustomTweener& Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return Shake(t, Channel::LocalScale, duration, strength, vibrato, randomness, fadeOut, false);
}

// The path runs from the position read at startup through every waypoint, given in the space that
// local selects. Each segment takes an equal share of the eased fraction whatever its length: with
// 3 waypoints, 0.5 falls halfway along the second segment.
CustomTweener& Tweens::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, bool local) {
    Ref<Transform> ref(t);
    Channel c = local ? Channel::LocalPosition : Channel::Position;
    auto points = std::make_shared<std::vector<Vector3>>();
    return MakeCustom(
        t, duration,
        [ref, c, points, waypoints] {
            points->assign(1, ref ? Read(*ref, c) : Vector3{});
            points->insert(points->end(), waypoints.begin(), waypoints.end());
        },
        [ref, c, points, type](float e, int64_t) {
            const auto& p = *points;
            if (p.empty()) return;
            // The last point is the default, so the tween ends on it exactly, and without
            // waypoints the object stays at its start.
            Vector3 v = p.back();
            if (p.size() > 1 && e < 1) {
                float at = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(p.size() - 1);
                size_t i = std::min(static_cast<size_t>(at), p.size() - 2);
                float f = at - static_cast<float>(i);
                if (type == PathType::Linear) {
                    v = p[i] + (p[i + 1] - p[i]) * f;
                } else {
                    // A Catmull-Rom segment from p1 to p2, with p0 and p3 shaping the bends. At
                    // the ends of the path the missing neighbour is replaced by the segment's own
                    // end point.
                    Vector3 p0 = i > 0 ? p[i - 1] : p[i], p1 = p[i], p2 = p[i + 1];
                    Vector3 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
                    float f2 = f * f, f3 = f2 * f;
                    // f = 0 yields p1 and f = 1 yields p2, so the curve passes through every
                    // waypoint and adjoining segments meet.
                    v = (p1 * 2 + (p2 - p0) * f + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * f2 +
                         (p1 * 3 - p0 - p2 * 3 + p3) * f3) *
                        0.5f;
                }
            }
            if (auto* tr = ref.Get()) Write(*tr, c, v);
        });
}

Tweener<Vector2>& Tweens::AnchorPos(RectTransform* t, Vector2 to, float duration, bool snapping) {
    Ref<RectTransform> ref(t);
    auto& tw = Make<Vector2>(
        t, [ref] { return ref ? ref->AnchoredPosition() : Vector2{}; },
        [ref](const Vector2& v) {
            if (auto* p = ref.Get()) p->SetAnchoredPosition(v);
        },
        to, duration);
    if (snapping) tw.SetSnapping([](const Vector2& v) { return Vector2{std::round(v.x), std::round(v.y)}; });
    return tw;
}

Tweener<Color>& Tweens::ColorTo(Graphic* g, Color to, float duration) {
    Ref<Graphic> ref(g);
    return Make<Color>(
        g, [ref] { return ref ? ref->color : Color{}; },
        [ref](const Color& c) {
            if (auto* p = ref.Get()) p->color = c;
        },
        to, duration);
}

// Writes alpha alone and leaves the other channels free. ColorTo writes alpha too, so when both
// run on one graphic, the tween advanced later in the frame decides it.
Tweener<float>& Tweens::Fade(Graphic* g, float to, float duration) {
    Ref<Graphic> ref(g);
    return Make<float>(
        g, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](const float& a) {
            if (auto* p = ref.Get()) p->color.a = a;
        },
        to, duration);
}

Tweener<float>& Tweens::Fade(CanvasGroup* g, float to, float duration) {
    Ref<CanvasGroup> ref(g);
    return Make<float>(
        g, [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](const float& a) {
            if (auto* p = ref.Get()) p->alpha = a;
        },
        to, duration);
}

Tweener<float>& Tweens::FillAmount(Image* image, float to, float duration) {
    Ref<Image> ref(image);
    return Make<float>(
        image, [ref] { return ref ? ref->FillAmount() : 0.0f; },
        [ref](const float& v) {
            if (auto* p = ref.Get()) p->SetFillAmount(v);
        },
        to, duration);
}

Tweener<float>& Tweens::SliderValue(Slider* slider, float to, float duration, bool snapping) {
    Ref<Slider> ref(slider);
    auto& tw = Make<float>(
        slider, [ref] { return ref ? ref->Value() : 0.0f; },
        [ref](const float& v) {
            if (auto* p = ref.Get()) p->SetValue(v);
        },
        to, duration);
    // Rounding happens before the setter, which still runs on every rendered step, even when the
    // whole number has not changed.
    if (snapping) tw.SetSnapping([](const float& v) { return std::round(v); });
    return tw;
}

CustomTweener& Tweens::TextTo(std::function<void(const std::string&)> setter, std::string endValue, float duration,
                              TextTweenOptions options) {
    size_t total = VisibleLength(endValue, options.richText);
    // The largest size_t means nothing has been written yet, so even a count of 0 differs from it
    // and the first step clears the text.
    auto shown = std::make_shared<size_t>(static_cast<size_t>(-1));
    return MakeCustom(nullptr, duration, [shown] { *shown = static_cast<size_t>(-1); },
                      [setter, endValue, total, options, shown](float e, int64_t) {
                          // Rounds to the nearest character: 5 characters at 0.5 give 2.5, so 3
                          // are shown. The clamp keeps a fraction below 0 from becoming a huge
                          // unsigned count.
                          auto count = static_cast<size_t>(std::lround(std::clamp(e, 0.0f, 1.0f) * total));
                          // The setter runs only when the count changes, so text changed from
                          // elsewhere stays until the next character appears.
                          if (count == *shown) return;
                          *shown = count;
                          setter(TypedPrefix(endValue, count, options.richText));
                      });
}

CustomTweener& Tweens::TypeText(Text* text, std::string endValue, float duration, TextTweenOptions options) {
    Ref<Text> ref(text);
    auto& tw = TextTo(
        [ref](const std::string& s) {
            if (auto* p = ref.Get()) p->text = s;
        },
        std::move(endValue), duration, options);
    // TextTo leaves the tween without a target; setting it here ties the tween to the text object.
    tw.SetTarget(Ref<Object>(text));
    return tw;
}

// Counts UTF-8 sequences, not bytes, and with richText skips tags: "<b>Hi</b>" counts 2, or 9
// without it. TypedPrefix has to split the text in the same way, or the full count would not show
// the full text.
size_t Tweens::VisibleLength(const std::string& text, bool richText) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        size_t end;
        if (richText && IsTagStart(text, i, end)) {
            i = end;
            continue;
        }
        i += CharBytes(static_cast<unsigned char>(text[i]));
        ++n;
    }
    return n;
}

std::string Tweens::TypedPrefix(const std::string& text, size_t count, bool richText) {
    std::string out;
    size_t n = 0;
    // The walk goes on after count is reached so that later closing tags are still copied:
    // "<b>Hi</b>" with count 1 gives "<b>H</b>".
    for (size_t i = 0; i < text.size();) {
        size_t end;
        if (richText && IsTagStart(text, i, end)) {
            out.append(text, i, end - i);  // tags stay whole, so the markup stays balanced
            i = end;
            continue;
        }
        // A sequence cut off at the end of the text is limited to the bytes that are there.
        size_t len = std::min(CharBytes(static_cast<unsigned char>(text[i])), text.size() - i);
        if (n < count) out.append(text, i, len);
        ++n;
        i += len;
    }
    return out;
}

}  // namespace tw
