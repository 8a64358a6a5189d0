/*
 * Carries a UI box from showing to teardown. DoShow creates the root and requests the template;
 * the answer instantiates the copy and runs the widget, touch and show hooks, while DoRefresh
 * hands over the arguments and makes the copy visible. Hiding drops listeners and timers but keeps
 * root and copy, and closing destroys those too. Requests and teardown share the load generation
 * and the life token, so a late answer can't build into a box that has moved on.
 */
#include "framework/ui/BaseBox.h"

#include <typeinfo>

#include "engine/assets/Template.h"
#include "engine/core/SceneFile.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"
#include "framework/ui/BoxTemplate.h"
#include "framework/ui/ClassName.h"

namespace M_Logic {

BaseBox::BaseBox() = default;

// Listeners and timers go before the root that their holder objects hang under. Subclass hooks
// can't run from here, because the subclass part is already destroyed.
BaseBox::~BaseBox() {
    DestroyEventTrigger();
    DestroyTimerTrigger();
    DestroyUIRoot();
}

std::string BaseBox::KeyMark() const {
    // typeid on the object itself gives the most derived class, so a subclass's root is named
    // after that subclass.
    return QualifiedClassName(typeid(*this));
}

void BaseBox::DoInit() {
    OnInit();
}

void BaseBox::DoShow(tw::SceneObject* parent) {
    InitUIRoot(parent);
    InitUIPrefab(prefabName());
}

void BaseBox::DoRefresh(const JsonVoPtr& mArgs) {
    _args = mArgs;
    OnRefresh(mArgs);
    // DoHide removes the listeners, so this hook runs on each refresh to register them again.
    OnMsgEvent();
    SetUIPrefabVisible(true);
}

void BaseBox::DoHide() {
    DestroyEventTrigger();
    DestroyTimerTrigger();
    SetUIPrefabVisible(false);
    OnHide();
}

void BaseBox::DoClose() {
    DestroyEventTrigger();
    DestroyTimerTrigger();
    // Both hooks run before the root, the copy and the arguments are released, so they can still
    // read them.
    OnHide();
    OnClose();
    DestroyUIRoot();
    _args.reset();
}

bool BaseBox::InitUIRoot(tw::SceneObject* parent) {
    if (!parent) return false;
    // Shown again while shown: the earlier root would be left behind, forgotten.
    if (_uiRoot) {
        // The trigger references must be cleared along with the old root, so that later listeners
        // and timers get holders under the new one.
        DestroyEventTrigger();
        DestroyTimerTrigger();
        DestroyUIRoot();
    }
    _uiRoot = Util::CreateChild(KeyMark(), parent);
    return _uiRoot.Get() != nullptr;
}

void BaseBox::DestroyUIRoot() {
    // Voids a template load still in flight, even when there is no root to destroy.
    ++_loadGeneration;
    if (tw::SceneObject* root = _uiRoot.Get()) tw::Destroy(root);
    _uiRoot.Reset();
    _uiPrefab.Reset();
    _uiElements.Reset();
}

void BaseBox::InitUIPrefab(const std::string& mPrefabName) {
    if (!_uiRoot || mPrefabName.empty()) return;
    RemoveUIPrefab();
    // Each request takes a new number: when request 4 is followed by request 5, the answer to 4
    // finds 5 in the member and is dropped.
    const uint64_t generation = ++_loadGeneration;
    std::weak_ptr<int> life = _life;
    LoadBoxTemplate(mPrefabName, [this, life, generation, mPrefabName](tw::Object* mainObject) {
        // The life token is tested first, because once the box is gone its _loadGeneration may no
        // longer be read.
        if (life.expired() || generation != _loadGeneration) return;
        __OnPrefabLoaded(mPrefabName, mainObject);
    });
}

void BaseBox::__OnPrefabLoaded(const std::string& mPrefabName, tw::Object* mMainObject) {
    auto* stored = dynamic_cast<tw::Template*>(mMainObject);
    tw::SceneObject* original = stored ? stored->Root() : nullptr;
    if (!original) {
        Log::Error("UI界面预设资源缺失：" + mPrefabName);
        return;
    }
    tw::SceneObject* root = _uiRoot.Get();
    if (!root) return;
    tw::SceneObject* copy = tw::Instantiate(*original, root);
    if (!copy) return;  // the engine has said why
    // Both references are set before the hooks run, so the hooks can look up named objects. A copy
    // without UIElements is kept and still gets its hooks, but its lookups give null.
    _uiPrefab = copy;
    _uiElements = copy->GetComponent<M_Component::UIElements>();
    if (!_uiElements) Log::Error("界面：" + mPrefabName + " 缺少组件 UIElements！！！");
    Util::AddChild(root, copy);
    OnInitWidget();
    OnTouchEvent();
    OnShow();
}

void BaseBox::RemoveUIPrefab() {
    if (tw::SceneObject* copy = _uiPrefab.Get()) tw::Destroy(copy);
    _uiPrefab.Reset();
    _uiElements.Reset();
}

tw::SceneObject* BaseBox::GetUIGameObject(const std::string& mObjName) const {
    auto* elements = _uiElements.Get();
    return elements ? elements->GetUIGameObject(mObjName) : nullptr;
}

void BaseBox::SetUIPrefabVisible(bool mIsShow) {
    Util::SetActive(_uiPrefab.Get(), mIsShow);
}

void BaseBox::SetUIObjectVisible(const std::string& mObjName, bool mIsShow) {
    if (tw::SceneObject* obj = GetUIGameObject(mObjName)) {
        obj->SetActive(mIsShow);
        return;
    }
    Log::Error("界面预设：" + prefabName() + " 不存在名为：" + mObjName + " 的UI对象");
}

tw::SceneObject* BaseBox::__CreateTriggerObject(const std::string& mName) {
    return Util::CreateChild(mName, _uiRoot.Get());
}

void BaseBox::AddMsgEventListener(const std::string& mEvtName, const M_Core::MsgEventHandler& handler) {
    if (!_evtTrigger) {
        tw::SceneObject* holder = __CreateTriggerObject("MsgEventTrigger");
        if (!holder) return;
        auto* trigger = holder->AddComponent<M_Component::MsgEventTrigger>();
        trigger->DoInit(KeyMark());
        _evtTrigger = trigger;
    }
    _evtTrigger->AddMsgEventListener(mEvtName, handler);
}

void BaseBox::RemoveMsgEventListener(const std::string& mEvtName) {
    if (auto* trigger = _evtTrigger.Get()) trigger->RemoveMsgEventListener(mEvtName);
}

void BaseBox::RemoveAllMsgEventListener() {
    if (auto* trigger = _evtTrigger.Get()) trigger->RemoveAllMsgEventListener();
}

void BaseBox::AddTimer(const M_Component::TimerHandler& handler, float mInterval, int32_t mLimitCount,
                       float mDelay) {
    if (!_timerTrigger) {
        tw::SceneObject* holder = __CreateTriggerObject("TimerTrigger");
        if (!holder) return;
        auto* trigger = holder->AddComponent<M_Component::TimerTrigger>();
        trigger->DoInit();
        _timerTrigger = trigger;
    }
    _timerTrigger->AddTimer(handler, mInterval, mLimitCount, mDelay);
}

void BaseBox::RemoveTimer(const M_Component::TimerHandler& handler) {
    if (auto* trigger = _timerTrigger.Get()) trigger->RemoveTimer(handler);
}

void BaseBox::RemoveAllTimer() {
    if (auto* trigger = _timerTrigger.Get()) trigger->RemoveAllTimer();
}

void BaseBox::DestroyEventTrigger() {
    RemoveAllMsgEventListener();
    // The whole holder object goes, not just the component; with the reference reset, the next
    // AddMsgEventListener builds a new holder.
    if (auto* trigger = _evtTrigger.Get()) tw::Destroy(trigger->Owner());
    _evtTrigger.Reset();
}

void BaseBox::DestroyTimerTrigger() {
    RemoveAllTimer();
    if (auto* trigger = _timerTrigger.Get()) tw::Destroy(trigger->Owner());
    _timerTrigger.Reset();
}

}  // namespace M_Logic
