/*
 * Holds the data that TweenTool turns into tweens, with what is needed to load it by name. Each
 * enumeration has a name table and an EnumNames overload that returns it, and the codecs in
 * namespace tw build on these. TweenPosInfo is one flat record for every kind of animation, so the
 * kind decides which of its fields count. Its Reflect lists the fields under their stored names.
 */
#pragma once
// The records of a window's animations (TweenTool): what each entry animates, for which window
// sequence, from where to where, with which ease, when, and whether after the entries before it.
// Authored in UI templates; enumerations are written by name ("ToMove") or number.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/maths/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"

namespace M_Component {

// The values run from 0 without gaps so that each one is also the index of its name: ToRota is 6
// and the seventh name. A new kind needs its name at the same position in the table.
enum class AnimationType : int32_t { None = 0, ToMove = 1, ToAlpha = 2, ToScale = 3, ToAllAlpha = 4, ToAnchorMove = 5, ToRota = 6 };
inline constexpr const char* kAnimationTypeNames[] = {"None",       "ToMove",       "ToAlpha", "ToScale",
                                                      "ToAllAlpha", "ToAnchorMove", "ToRota"};
// The parameter is unnamed because only its type matters: it selects the overload for this
// enumeration.
constexpr std::span<const char* const> EnumNames(AnimationType) {
    return kAnimationTypeNames;
}

enum class AnimationAddType : int32_t { Normal = 0, Loop = 1, PingPong = 2 };
inline constexpr const char* kAnimationAddTypeNames[] = {"Normal", "Loop", "PingPong"};
constexpr std::span<const char* const> EnumNames(AnimationAddType) {
    return kAnimationAddTypeNames;
}

// Decides which build picks up an entry. The names are part of the authored data, so the spelling
// "ControllWindow" has to stay as it is.
enum class WindowType : int32_t { OpenWindow = 0, CloseWindow = 1, ControllWindow = 2 };
inline constexpr const char* kWindowTypeNames[] = {"OpenWindow", "CloseWindow", "ControllWindow"};
constexpr std::span<const char* const> EnumNames(WindowType) {
    return kWindowTypeNames;
}

// Where a ToMove entry gets its two end points: from two other rectangles, from two fixed vectors,
// or from offsets to the target's own position.
enum class TargetType : int32_t { TargetByTransform = 0, TargetByVector3 = 1, TargetByMove = 2 };
inline constexpr const char* kTargetTypeNames[] = {"TargetByTransform", "TargetByVector3", "TargetByMove"};
constexpr std::span<const char* const> EnumNames(TargetType) {
    return kTargetTypeNames;
}

}  // namespace M_Component

namespace tw {
// The specializations must stand in namespace tw and come before the record whose field list
// relies on them, which is why M_Component is closed above and reopened below.
template <>
struct FieldCodec<M_Component::AnimationType> : NamedEnumCodec<M_Component::AnimationType> {};
template <>
struct FieldCodec<M_Component::AnimationAddType> : NamedEnumCodec<M_Component::AnimationAddType> {};
template <>
struct FieldCodec<M_Component::WindowType> : NamedEnumCodec<M_Component::WindowType> {};
template <>
struct FieldCodec<M_Component::TargetType> : NamedEnumCodec<M_Component::TargetType> {};
}  // namespace tw

namespace M_Component {

// TweenTool takes entries by non-const reference because a TargetByMove entry stores its base
// position back into the record.
struct TweenPosInfo {
    std::string animName;  // a label for the designer
    // A new entry starts as None, which TweenTool skips.
    AnimationType animatype = AnimationType::None;
    WindowType windowType = WindowType::OpenWindow;
    // The entry is skipped when this is empty or its object is inactive at the time the sequence
    // is built.
    tw::Ref<tw::RectTransform> targetObject;
    tw::Ease AnimaEase = tw::Ease::Linear;
    // Used with TargetByTransform; an empty handle here or in toTarget counts as the origin.
    tw::Ref<tw::RectTransform> fromTarget;
    tw::Ref<tw::RectTransform> toTarget;
    // True appends the entry after the queued ones before it; false starts it at Delay, measured
    // from the start of the sequence.
    bool IsQueue = false;
    // Moves the anchored position instead of the world position.
    bool IsAnchoredUsePosition = false;
    float Delay = 0;
    float Duration = 0;
    tw::Color TargetEndColor;
    // The start colour of a ToAlpha entry; TargetEndColor is its end. All channels are tweened,
    // not just alpha.
    tw::Color TargetColor;
    float StartAlphaValue = 0;
    float EndAlphaValue = 0;
    tw::Vector3 TargetStartVect3;
    tw::Vector3 TargetEndVect3;
    // Base point for TargetByMove, filled from the anchored position at the first build when it is
    // practically zero.
    tw::Vector3 TargetInitVect3;
    tw::Vector3 targetStartScale;
    tw::Vector3 targetEndScale;
    TargetType targetType = TargetType::TargetByTransform;
    // When true, animationCurve replaces AnimaEase.
    bool isOpenAnimCurve = false;
    tw::AnimationCurve animationCurve;
    // Selects the group that PlayControllWindowAnim builds for its animID.
    int32_t AnimIndex = 0;
    // Position inside a group with a nonzero AnimIndex; of two entries with the same number, only
    // the first is played.
    int32_t AnimSubIndex = 0;
    tw::Vector3 StartRotaVect3;
    tw::Vector3 EndRotaVect3;
    AnimationAddType animationAddType = AnimationAddType::Normal;
    bool isFoldout = false;

    // The strings are the keys in the authored data, so a member can be renamed but its key can't
    // without losing stored values.
    static void Reflect(tw::FieldListBuilder<TweenPosInfo>& b) {
        b.Field("animName", &TweenPosInfo::animName)
            .Field("animatype", &TweenPosInfo::animatype)
            .Field("windowType", &TweenPosInfo::windowType)
            .Field("targetObject", &TweenPosInfo::targetObject)
            .Field("AnimaEase", &TweenPosInfo::AnimaEase)
            .Field("fromTarget", &TweenPosInfo::fromTarget)
            .Field("toTarget", &TweenPosInfo::toTarget)
            .Field("IsQueue", &TweenPosInfo::IsQueue)
            .Field("IsAnchoredUsePosition", &TweenPosInfo::IsAnchoredUsePosition)
            .Field("Delay", &TweenPosInfo::Delay)
            .Field("Duration", &TweenPosInfo::Duration)
            .Field("TargetEndColor", &TweenPosInfo::TargetEndColor)
            .Field("TargetColor", &TweenPosInfo::TargetColor)
            .Field("StartAlphaValue", &TweenPosInfo::StartAlphaValue)
            .Field("EndAlphaValue", &TweenPosInfo::EndAlphaValue)
            .Field("TargetStartVect3", &TweenPosInfo::TargetStartVect3)
            .Field("TargetEndVect3", &TweenPosInfo::TargetEndVect3)
            .Field("TargetInitVect3", &TweenPosInfo::TargetInitVect3)
            .Field("targetStartScale", &TweenPosInfo::targetStartScale)
            .Field("targetEndScale", &TweenPosInfo::targetEndScale)
            .Field("targetType", &TweenPosInfo::targetType)
            .Field("isOpenAnimCurve", &TweenPosInfo::isOpenAnimCurve)
            .Field("animationCurve", &TweenPosInfo::animationCurve)
            .Field("AnimIndex", &TweenPosInfo::AnimIndex)
            .Field("AnimSubIndex", &TweenPosInfo::AnimSubIndex)
            .Field("StartRotaVect3", &TweenPosInfo::StartRotaVect3)
            .Field("EndRotaVect3", &TweenPosInfo::EndRotaVect3)
            .Field("animationAddType", &TweenPosInfo::animationAddType)
            .Field("isFoldout", &TweenPosInfo::isFoldout);
    }
};

}  // namespace M_Component
