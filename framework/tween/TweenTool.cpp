/*
 * Turns the authored entries into one tween sequence per window action and plays it. A Play...Anim
 * call first builds: entries that don't fit are filtered out, MakeTween creates a tween for each
 * remaining one, Place or the group loop puts it on the timeline, and Finish adds the completion
 * callback and pauses the sequence. The build stores the sequence's handle in a member, and the
 * matching OnPlay method starts whatever that handle holds, so building must come first. Two
 * running totals, for queued and for parallel entries, decide when completion is reported.
 */
#include "framework/tween/TweenTool.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace M_Component {

namespace {
using tw::Tweens;
using tw::Vector3;

// A tweener of a transform-side value from a fixed start to an end, through a handle.
template <class T, class Get, class Set>
tw::Tween* Between(tw::Object* target, Get get, Set set, T from, T to, float duration) {
    auto& t = Tweens::To<T>(std::move(get), std::move(set), to, duration);
    // Names the animated object as the tween's target, which the tween can't know from the two
    // lambdas.
    t.SetTarget(tw::Ref<tw::Object>(target));
    // Without this the tween would start from the value the getter returns instead of the authored
    // start.
    t.StartAt(from);
    return &t;
}
}  // namespace

// Checked while building, so an object activated afterwards is not added to a sequence that
// already exists. The owner is tested before its active flag because a rectangle may have none.
bool TweenTool::Usable(const TweenPosInfo& info, WindowType windowType) const {
    if (info.animatype == AnimationType::None) return false;
    tw::RectTransform* target = info.targetObject.Get();
    if (!target || !target->Owner() || !target->Owner()->ActiveSelf()) return false;
    return info.windowType == windowType;
}

void TweenTool::ApplyEase(const TweenPosInfo& info, tw::Tween& t) const {
    if (info.isOpenAnimCurve) {
        t.SetEase(info.animationCurve);
    } else {
        t.SetEase(info.AnimaEase);
    }
}

// Fills both end points according to targetType. It may write to the entry, hence the non-const
// parameter.
void TweenTool::GetMovePos(TweenPosInfo& info, Vector3& from, Vector3& to) const {
    switch (info.targetType) {
        case TargetType::TargetByTransform: {
            auto pos = [&](const tw::Ref<tw::RectTransform>& r) {
                if (!r) return Vector3{};
                return info.IsAnchoredUsePosition ? r->localPosition : r->Position();
            };
            from = pos(info.fromTarget);
            to = pos(info.toTarget);
            return;
        }
        case TargetType::TargetByVector3:
            from = info.TargetStartVect3;
            to = info.TargetEndVect3;
            return;
        case TargetType::TargetByMove: {
            Vector3& base = info.TargetInitVect3;
            // A squared length below 1e-10, that is a length below 0.00001, counts as a base that
            // has not been set yet.
            if (base.x * base.x + base.y * base.y + base.z * base.z < 1e-10f) {
                tw::Vector2 a = info.targetObject ? info.targetObject->AnchoredPosition() : tw::Vector2{};
                base = {a.x, a.y, 0};  // kept, so later builds start from the same base
            }
            // The end is relative to the start, not to the base. Base (100, 50), start offset
            // (-20, 0) and end offset (0, 30) give from (80, 50) and to (80, 80). The z values are
            // taken as authored, without adding anything.
            from = {base.x + info.TargetStartVect3.x, base.y + info.TargetStartVect3.y, info.TargetStartVect3.z};
            to = {from.x + info.TargetEndVect3.x, from.y + info.TargetEndVect3.y, info.TargetEndVect3.z};
            return;
        }
    }
}

// Only x and y are used, since an anchored position has two components. As in the methods below,
// the lambdas hold a handle: once the target is gone the setter does nothing and the getter
// returns a default value.
tw::Tween* TweenTool::OnMoveAnchoredPositionTween(TweenPosInfo& info, Vector3 from, Vector3 to) {
    tw::Ref<tw::RectTransform> r = info.targetObject;
    auto* t = Between<tw::Vector2>(
        r.Get(), [r] { return r ? r->AnchoredPosition() : tw::Vector2{}; },
        [r](const tw::Vector2& v) {
            if (auto* p = r.Get()) p->SetAnchoredPosition(v);
        },
        tw::Vector2{from.x, from.y}, tw::Vector2{to.x, to.y}, info.Duration);
    ApplyEase(info, *t);
    return t;
}

// Writes the world position, so the end points have to be world coordinates too.
tw::Tween* TweenTool::OnMovePositionTween(TweenPosInfo& info, Vector3 from, Vector3 to) {
    tw::Ref<tw::RectTransform> r = info.targetObject;
    auto* t = Between<Vector3>(
        r.Get(), [r] { return r ? r->Position() : Vector3{}; },
        [r](const Vector3& v) {
            if (auto* p = r.Get()) p->SetPosition(v);
        },
        from, to, info.Duration);
    ApplyEase(info, *t);
    return t;
}

tw::Tween* TweenTool::OnScaleObjectTween(TweenPosInfo& info) {
    tw::Ref<tw::RectTransform> r = info.targetObject;
    auto* t = Between<Vector3>(
        r.Get(), [r] { return r ? r->localScale : Vector3{}; },
        [r](const Vector3& v) {
            if (auto* p = r.Get()) p->localScale = v;
        },
        info.targetStartScale, info.targetEndScale, info.Duration);
    ApplyEase(info, *t);
    return t;
}

tw::Tween* TweenTool::OnRotaObjectTween(TweenPosInfo& info) {
    // Euler angles component by component: no shortest-way correction.
    tw::Ref<tw::RectTransform> r = info.targetObject;
    // Going from 350 to 10 degrees therefore turns back through 340 degrees rather than forward
    // through 20.
    auto* t = Between<Vector3>(
        r.Get(), [r] { return r ? r->LocalEulerAngles() : Vector3{}; },
        [r](const Vector3& v) {
            if (auto* p = r.Get()) p->SetLocalEulerAngles(v);
        },
        info.StartRotaVect3, info.EndRotaVect3, info.Duration);
    ApplyEase(info, *t);
    return t;
}

tw::Tween* TweenTool::OnAlphaObjectTween(TweenPosInfo& info) {
    tw::SceneObject* obj = info.targetObject ? info.targetObject->Owner() : nullptr;
    tw::Image* image = obj ? obj->GetComponent<tw::Image>() : nullptr;
    // The null result makes Place add no tween, but the entry's delay and duration still count
    // towards the completion time.
    if (!image) {
        tw::EngineLog::Error("   动画Tweenobj 缺少image组件");
        return nullptr;
    }
    tw::Ref<tw::Image> img(image);
    auto* t = Between<tw::Color>(
        image, [img] { return img ? img->color : tw::Color{}; },
        [img](const tw::Color& c) {
            if (auto* p = img.Get()) p->color = c;
        },
        info.TargetColor, info.TargetEndColor, info.Duration);
    ApplyEase(info, *t);
    return t;
}

// Null means that the entry has nothing to animate, so callers must test the result before adding
// it to a sequence.
tw::Tween* TweenTool::MakeTween(TweenPosInfo& info, bool withAnchorMove) {
    switch (info.animatype) {
        case AnimationType::ToMove: {
            Vector3 from, to;
            GetMovePos(info, from, to);
            return info.IsAnchoredUsePosition ? OnMoveAnchoredPositionTween(info, from, to)
                                              : OnMovePositionTween(info, from, to);
        }
        case AnimationType::ToAlpha: return OnAlphaObjectTween(info);
        case AnimationType::ToScale: return OnScaleObjectTween(info);
        case AnimationType::ToRota: return OnRotaObjectTween(info);
        case AnimationType::ToAnchorMove:
            // From the origin to the origin for the entry's duration.
            if (!withAnchorMove) return nullptr;
            return info.IsAnchoredUsePosition ? OnMoveAnchoredPositionTween(info, {}, {})
                                              : OnMovePositionTween(info, {}, {});
        default: return nullptr;
    }
}

// Adds up queued entries but keeps only the latest end of parallel ones. Queued entries of 0.5 + 1
// and 0 + 2 give 3.5; a parallel entry with delay 1 and duration 3 gives 4, so Finish puts the
// callback at 4.
void TweenTool::Place(tw::Sequence& s, const TweenPosInfo& info, tw::Tween* t, Times& times) const {
    if (info.IsQueue) {
        times.queued += info.Delay + info.Duration;
        if (info.Delay > 0) s.AppendInterval(info.Delay);
        if (t) s.Append(*t);
    } else {
        times.parallel = std::max(times.parallel, info.Delay + info.Duration);
        if (t) s.Insert(info.Delay, *t);
    }
}

// Call this after the last entry is placed, because the callback's time comes from the final
// totals.
void TweenTool::Finish(tw::Sequence& s, const Times& times, bool isAutoKill, Callback OnTweenComplete) {
    tw::Ref<TweenTool> self(this);
    // Holds a handle to the component, since the sequence can outlive it. isRewind is read when
    // the callback fires, not when it is built, so a rewind begun in between suppresses the
    // completion.
    s.InsertCallback(std::max(times.queued, times.parallel), [self, OnTweenComplete] {
        if (OnTweenComplete && self && !self->isRewind) OnTweenComplete();
    });
    s.SetAutoKill(isAutoKill);
    // Building must not start the animation; the OnPlay methods do that.
    s.Pause();
}

// Any type other than OpenWindow is stored as the close sequence, so control animations go through
// InitSequenceType2 instead.
tw::Sequence& TweenTool::InitSequenceType(WindowType windowType, bool isAutoKill, Callback OnTweenComplete) {
    tw::Sequence& s = Tweens::NewSequence();
    // The sequence stored before is replaced without being stopped.
    (windowType == WindowType::OpenWindow ? openWindowSeq : closeWindowSeq) = tw::Ref<tw::Sequence>(&s);
    Times times;
    for (auto& info : tweenPosInfos) {
        // Skipping ToAllAlpha here, before Place, keeps its delay and duration out of the totals.
        if (!Usable(info, windowType) || info.animatype == AnimationType::ToAllAlpha) continue;
        Place(s, info, MakeTween(info, true), times);
    }
    Finish(s, times, isAutoKill, std::move(OnTweenComplete));
    return s;
}

// Stores the entry's index rather than a pointer, which would dangle if the vector reallocated.
// Adding the same entry again on a later build changes nothing.
void TweenTool::AddTweenAnimDic(int32_t animID, size_t entry) {
    // A sub-index already present keeps its first entry.
    tweenPosDic[animID].emplace(tweenPosInfos[entry].AnimSubIndex, entry);
}

std::vector<size_t> TweenTool::SortDict(int32_t animID) const {
    std::vector<size_t> out;
    // Uses find because operator[] would create an empty group, and is not available in a const
    // method.
    auto it = tweenPosDic.find(animID);
    if (it == tweenPosDic.end()) return out;
    // The bounds test drops stored indices that no longer exist after the entry list has become
    // shorter.
    for (auto& [sub, entry] : it->second)
        if (entry < tweenPosInfos.size()) out.push_back(entry);  // ascending sub-index
    return out;
}

tw::Sequence& TweenTool::InitSequenceType2(WindowType windowType, bool isAutoKill, Callback OnTweenComplete,
                                           int32_t animID) {
    tw::Sequence& s = Tweens::NewSequence();
    windowControllSeq = tw::Ref<tw::Sequence>(&s);
    Times times;
    for (size_t i = 0; i < tweenPosInfos.size(); ++i) {
        TweenPosInfo& info = tweenPosInfos[i];
        if (!Usable(info, windowType) || info.AnimIndex != animID) continue;
        // Other kinds are left out before any timing is counted, so they don't delay completion.
        if (info.animatype != AnimationType::ToMove && info.animatype != AnimationType::ToAlpha &&
            info.animatype != AnimationType::ToScale && info.animatype != AnimationType::ToRota)
            continue;
        // Group 0 is placed at once in list order and respects IsQueue. Other groups are only
        // collected here, because their order is known once all entries have been seen.
        if (animID == 0) {
            Place(s, info, MakeTween(info, false), times);
        } else {
            AddTweenAnimDic(animID, i);
        }
    }
    if (animID != 0) {
        // Collected entries run one after another in sub-index order, whatever their IsQueue.
        for (size_t entry : SortDict(animID)) {
            TweenPosInfo& info = tweenPosInfos[entry];
            times.queued += info.Delay + info.Duration;
            tw::Tween* t = MakeTween(info, false);
            if (info.Delay > 0) s.AppendInterval(info.Delay);
            if (t) s.Append(*t);
        }
    }
    Finish(s, times, isAutoKill, std::move(OnTweenComplete));
    return s;
}

// Pauses the close sequence first, so that the two don't write to the same objects at the same
// time.
void TweenTool::OnPlayOpenWindow(bool isAutoKill, const Callback& OnTweenComplete) {
    if (auto* close = closeWindowSeq.Get()) close->Pause();
    if (auto* open = openWindowSeq.Get()) {
        open->SetAutoKill(isAutoKill);
        // With a sequence present, completion is reported by the callback placed in Finish; the
        // branch below reports it directly when there is nothing to play.
        open->Play();
    } else if (OnTweenComplete) {
        OnTweenComplete();
    }
}

// Sets automatic kill again before playing, so the value passed here wins over the one used when
// the sequence was built.
void TweenTool::OnPlayCloseWindow(bool isAutoKill, const Callback& OnTweenComplete) {
    if (auto* close = closeWindowSeq.Get()) {
        close->SetAutoKill(isAutoKill);
        close->Play();
    } else if (OnTweenComplete) {
        OnTweenComplete();
    }
}

// Plays the most recently built group, since all groups share one handle.
void TweenTool::OnPlayWindowControll(bool isAutoKill, const Callback& OnTweenComplete) {
    if (auto* control = windowControllSeq.Get()) {
        control->SetAutoKill(isAutoKill);
        control->Play();
    } else if (OnTweenComplete) {
        OnTweenComplete();
    }
}

// The callback goes to both calls, so it is copied, not moved. Only one of them uses it: the
// sequence if it exists, otherwise the direct call in OnPlayOpenWindow.
void TweenTool::PlayOpenWindowAnim(Callback OnTweenComplete, bool isAutoKill) {
    InitSequenceType(WindowType::OpenWindow, isAutoKill, OnTweenComplete);
    OnPlayOpenWindow(isAutoKill, OnTweenComplete);
}

void TweenTool::PlayCloseWindowAnim(Callback OnTweenComplete, bool isAutoKill) {
    InitSequenceType(WindowType::CloseWindow, isAutoKill, OnTweenComplete);
    OnPlayCloseWindow(isAutoKill, OnTweenComplete);
}

// animID only matters while building; the play step takes the sequence just stored.
void TweenTool::PlayControllWindowAnim(int32_t animID, Callback OnTweenComplete, bool isAutoKill) {
    InitSequenceType2(WindowType::ControllWindow, isAutoKill, OnTweenComplete, animID);
    OnPlayWindowControll(isAutoKill, OnTweenComplete);
}

}  // namespace M_Component
