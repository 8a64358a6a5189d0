#pragma once
// TweenTool: the opening, closing and in-window ("control") animations of a UI window, set up as
// TweenPosInfo records on the window template's root. Each play builds one sequence of the
// tweening package for the asked window type from the matching records, plays it on scaled time,
// and calls the completion function when the sequence reaches its completion step (unless
// isRewind is set).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Sequence.h"
#include "framework/tween/TweenPosInfo.h"

namespace tw {
class Tween;
}

namespace M_Component {

class TweenTool : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.TweenTool")

    using Callback = std::function<void()>;

    std::vector<TweenPosInfo> tweenPosInfos;
    tw::Ref<tw::Sequence> seq;  // general sequence; not built by this component
    tw::Ref<tw::Sequence> openWindowSeq, closeWindowSeq, windowControllSeq;
    bool isRewind = false;
    // Entries collected for control animations: index -> (sub-index -> entry of tweenPosInfos),
    // kept in ascending sub-index order.
    std::map<int32_t, std::map<int32_t, size_t>> tweenPosDic;
    std::map<std::string, int32_t> rankings;

    // Builds the open sequence, pauses the close sequence if there is one, plays the open one.
    void PlayOpenWindowAnim(Callback OnTweenComplete, bool isAutoKill);
    // Builds and plays the close sequence (the open one is left alone).
    void PlayCloseWindowAnim(Callback OnTweenComplete, bool isAutoKill);
    // Builds and plays the control sequence of animID.
    void PlayControllWindowAnim(int32_t animID, Callback OnTweenComplete, bool isAutoKill);

    static void Reflect(tw::TypeBuilder<TweenTool>& t) {
        t.Field("tweenPosInfos", &TweenTool::tweenPosInfos).Field("isRewind", &TweenTool::isRewind);
    }

private:
    struct Times {
        float queued = 0;
        float parallel = 0;
    };
    tw::Sequence& InitSequenceType(WindowType windowType, bool isAutoKill, Callback OnTweenComplete);
    tw::Sequence& InitSequenceType2(WindowType windowType, bool isAutoKill, Callback OnTweenComplete,
                                    int32_t animID);
    void OnPlayOpenWindow(bool isAutoKill, const Callback& OnTweenComplete);
    void OnPlayCloseWindow(bool isAutoKill, const Callback& OnTweenComplete);
    void OnPlayWindowControll(bool isAutoKill, const Callback& OnTweenComplete);
    // Replays the stored sequences without building them again.
    void OnPlayOpenWindowAnima(bool isAutoKill, const Callback& OnTweenComplete) {
        OnPlayOpenWindow(isAutoKill, OnTweenComplete);
    }
    void OnPlayCloseWindowAnima(bool isAutoKill, const Callback& OnTweenComplete) {
        OnPlayCloseWindow(isAutoKill, OnTweenComplete);
    }
    void OnPlayControllWindowAnima(bool isAutoKill, const Callback& OnTweenComplete) {
        OnPlayWindowControll(isAutoKill, OnTweenComplete);
    }

    void AddTweenAnimDic(int32_t animID, size_t entry);
    std::vector<size_t> SortDict(int32_t animID) const;
    void GetMovePos(TweenPosInfo& info, tw::Vector3& from, tw::Vector3& to) const;
    // The entry's tween by kind (null when it makes none).
    tw::Tween* MakeTween(TweenPosInfo& info, bool withAnchorMove);
    tw::Tween* OnMoveAnchoredPositionTween(TweenPosInfo& info, tw::Vector3 from, tw::Vector3 to);
    tw::Tween* OnMovePositionTween(TweenPosInfo& info, tw::Vector3 from, tw::Vector3 to);
    tw::Tween* OnScaleObjectTween(TweenPosInfo& info);
    tw::Tween* OnRotaObjectTween(TweenPosInfo& info);
    tw::Tween* OnAlphaObjectTween(TweenPosInfo& info);
    void ApplyEase(const TweenPosInfo& info, tw::Tween& t) const;
    // Queued after what is there, or alongside from the start.
    void Place(tw::Sequence& s, const TweenPosInfo& info, tw::Tween* t, Times& times) const;
    void Finish(tw::Sequence& s, const Times& times, bool isAutoKill, Callback OnTweenComplete);
    bool Usable(const TweenPosInfo& info, WindowType windowType) const;
};

}  // namespace M_Component
