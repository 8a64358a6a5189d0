#pragma once
// BaseBox: the framework's unit of user interface. A box is a plain object driven by its owner
// through DoInit, DoShow, DoRefresh, DoHide and DoClose; it owns one root object under the
// parent given to DoShow and, under that root, its copy of one UI template (kind UIPrefab).
// Subclasses fill in the On... hooks, find the template's named objects through its
// UIElements, listen to named messages of the event manager and run repeating timers. The
// listener and timer components live under the root from their first use until the box hides
// or closes.
//
// The box's destructor frees what the box owns (listeners, timers, root and copy) without
// running hooks.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "framework/core/CoreEventMgr.h"
#include "framework/ui/MsgEventTrigger.h"
#include "framework/ui/TimerTrigger.h"
#include "framework/ui/UIElements.h"

namespace M_Logic {

class BaseBox {
public:
    BaseBox();
    virtual ~BaseBox();
    BaseBox(const BaseBox&) = delete;
    BaseBox& operator=(const BaseBox&) = delete;

    void DoInit();
    // Makes the root under parent (nothing without a parent) and shows the template copy.
    void DoShow(tw::SceneObject* parent);
    void DoRefresh(const JsonVoPtr& mArgs);
    void DoHide();
    void DoClose();

    // The root and the template copy (null when absent).
    tw::SceneObject* UIRoot() const { return _uiRoot.Get(); }
    tw::SceneObject* UIPrefab() const { return _uiPrefab.Get(); }
    // The namespace-qualified class name, "M_Logic.VersionView".
    std::string KeyMark() const;

protected:
    // The template's asset name; empty: a box without a template.
    virtual std::string prefabName() const { return {}; }
    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnRefresh(const JsonVoPtr& mArgs) { (void)mArgs; }
    virtual void OnHide() {}
    virtual void OnClose() {}
    virtual void OnInitWidget() {}
    virtual void OnMsgEvent() {}
    virtual void OnTouchEvent() {}

    // The arguments of the last refresh.
    const JsonVoPtr& args() const { return _args; }

    template <class T>
    T* GetUIComponent(const std::string& mObjName) const {
        auto* elements = _uiElements.Get();
        return elements ? elements->GetUIComponent<T>(mObjName) : nullptr;
    }
    tw::SceneObject* GetUIGameObject(const std::string& mObjName) const;
    void SetUIPrefabVisible(bool mIsShow);
    void SetUIObjectVisible(const std::string& mObjName, bool mIsShow);

    void AddMsgEventListener(const std::string& mEvtName, const M_Core::MsgEventHandler& handler);
    void RemoveMsgEventListener(const std::string& mEvtName);
    void RemoveAllMsgEventListener();

    void AddTimer(const M_Component::TimerHandler& handler, float mInterval, int32_t mLimitCount,
                  float mDelay);
    void RemoveTimer(const M_Component::TimerHandler& handler);
    void RemoveAllTimer();

    bool InitUIRoot(tw::SceneObject* parent);
    void DestroyUIRoot();
    void InitUIPrefab(const std::string& mPrefabName);
    void RemoveUIPrefab();
    void DestroyEventTrigger();
    void DestroyTimerTrigger();

    tw::Ref<tw::SceneObject> _uiRoot;
    tw::Ref<tw::SceneObject> _uiPrefab;
    tw::Ref<M_Component::UIElements> _uiElements;
    tw::Ref<M_Component::MsgEventTrigger> _evtTrigger;
    tw::Ref<M_Component::TimerTrigger> _timerTrigger;

private:
    void __OnPrefabLoaded(const std::string& mPrefabName, tw::Object* mMainObject);
    // Where the listener and timer components go: under the root, else at the scene root.
    tw::SceneObject* __CreateTriggerObject(const std::string& mName);

    JsonVoPtr _args;
    // A template load answers only the request that is still current: closing, destroying the
    // box or asking again makes earlier answers void.
    uint64_t _loadGeneration = 0;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace M_Logic
