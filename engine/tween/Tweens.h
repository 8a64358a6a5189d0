#pragma once
// Tweens: the facade that makes tweens. Each call makes a new tween in the scheduler of the
// running runtime (TweenScheduler::Current()), already playing (pause it to decide later), with
// the package defaults; the object it acts on is its target, so destroying that object kills it.
//
//   Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 10, 1.5f).SetEase(Ease::OutBack);
//   Tweens::LocalMove(transform, {0, 100, 0}, 0.3f).SetLoops(2, LoopType::Yoyo);
//   auto& s = Tweens::NewSequence();
//   s.Append(Tweens::Fade(image, 0, 0.2f)).AppendInterval(0.5f).AppendCallback([] { ... });
#include <functional>
#include <span>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweener.h"

namespace tw {

class Transform;
class RectTransform;
class Graphic;
class Text;
class Slider;
class Image;
class CanvasGroup;

// How a rotation tween turns: Fast takes the shortest way to the end rotation (never more than
// 360 degrees); FastBeyond360 moves each Euler angle to the end value on its own (and may turn more
// than once); the axis-add kinds turn by the given angles around the local or world axes.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };
inline constexpr const char* kRotateModeNames[] = {"Fast", "FastBeyond360", "LocalAxisAdd", "WorldAxisAdd"};
constexpr std::span<const char* const> EnumNames(RotateMode) {
    return kRotateModeNames;
}
template <>
struct FieldCodec<RotateMode> : NamedEnumCodec<RotateMode> {};

// How a path tween joins its way points: straight lines or a smooth Catmull-Rom curve.
enum class PathType { Linear, CatmullRom };
inline constexpr const char* kPathTypeNames[] = {"Linear", "CatmullRom"};
constexpr std::span<const char* const> EnumNames(PathType) {
    return kPathTypeNames;
}
template <>
struct FieldCodec<PathType> : NamedEnumCodec<PathType> {};

// How text tweens treat rich-text tags and what they show of letters not yet typed.
struct TextTweenOptions {
    bool richText = true;  // tags (<b>, <color=..>) are kept whole and not counted as characters
};

class Tweens {
public:
    // The scheduler new tweens go to; an error (std::logic_error) when no runtime runs.
    static TweenScheduler& Scheduler();

    // --- values through a getter and a setter
    template <class T>
    static Tweener<T>& To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue,
                          float duration) {
        TweenScheduler& s = Scheduler();
        return s.Add(std::make_unique<Tweener<T>>(s, std::move(getter), std::move(setter), endValue, duration));
    }
    // A value without a getter: from `from` to `to`, each value handed to `setter`.
    static Tweener<float>& Float(float from, float to, float duration, std::function<void(float)> setter);
    // Text typed out through a getter and setter (the current text is replaced as it types).
    static CustomTweener& TextTo(std::function<void(const std::string&)> setter, std::string endValue,
                                 float duration, TextTweenOptions options = {});
    static Sequence& NewSequence();

    // --- transforms
    static Tweener<Vector3>& Move(Transform* t, Vector3 to, float duration, bool snapping = false);
    static Tweener<Vector3>& LocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
    static Tweener<Vector3>& LocalScale(Transform* t, Vector3 to, float duration);
    static Tween& Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // `jumps` hops of height `power` (up the parent's y axis) on the way to `to`, as a sequence.
    static Sequence& Jump(Transform* t, Vector3 to, float power, int jumps, float duration, bool snapping = false);
    static Sequence& LocalJump(Transform* t, Vector3 to, float power, int jumps, float duration,
                               bool snapping = false);
    // An oscillation away from the current value along `punch` that settles back on it:
    // `vibrato` oscillations, `elasticity` 0..1 how far it swings back past the start.
    static CustomTweener& PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                        float elasticity = 1, bool snapping = false);
    static CustomTweener& PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                        float elasticity = 1);
    static CustomTweener& PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1);
    // A random shake around the current value: `strength` per axis, `vibrato` moves a second,
    // `randomness` 0..180 degrees of change of direction between moves, fading out when asked.
    // Random draws come from the engine's seedable random source, when the shake starts.
    static CustomTweener& ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                        float randomness = 90, bool fadeOut = true, bool snapping = false);
    static CustomTweener& ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                        float randomness = 90, bool fadeOut = true);
    static CustomTweener& ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    // Through way points (the current position first), local when `local`.
    static CustomTweener& Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                               PathType type = PathType::Linear, bool local = false);

    // --- UI
    static Tweener<Vector2>& AnchorPos(RectTransform* t, Vector2 to, float duration, bool snapping = false);
    static Tweener<Color>& ColorTo(Graphic* g, Color to, float duration);
    // The alpha of a graphic's colour (images, texts, any drawable element) or of a canvas group.
    static Tweener<float>& Fade(Graphic* g, float to, float duration);
    static Tweener<float>& Fade(CanvasGroup* g, float to, float duration);
    static Tweener<float>& FillAmount(Image* image, float to, float duration);
    static Tweener<float>& SliderValue(Slider* slider, float to, float duration, bool snapping = false);
    static CustomTweener& TypeText(Text* text, std::string endValue, float duration, TextTweenOptions options = {});

    // --- text helpers (exposed for tests and tools)
    // Characters a text shows (UTF-8 code points, tags not counted when rich).
    static size_t VisibleLength(const std::string& text, bool richText);
    // The first `count` shown characters of `text`, with every tag kept whole when rich.
    static std::string TypedPrefix(const std::string& text, size_t count, bool richText);
};

}  // namespace tw
