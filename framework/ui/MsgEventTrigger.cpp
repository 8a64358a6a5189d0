/*
 * Records each accepted message name with its handler and passes both to the global event manager,
 * so that removal can later hand back the same pair. The names are kept twice: _handlers drives
 * lookup and unregistering, while the reflected events list mirrors the names in the same order.
 * Adding and removing must change both together, and destroying the component unregisters what is
 * left.
 */
#include "framework/ui/MsgEventTrigger.h"

#include "framework/core/G.h"
#include "framework/core/EventMgr.h"
#include "framework/core/Log.h"

namespace M_Component {

void MsgEventTrigger::DoInit(const std::string& mKey) {
    key = mKey;
    _handlers.clear();
}

bool MsgEventTrigger::HasListener(const std::string& mEvtName) const {
    for (auto& [name, h] : _handlers)
        if (name == mEvtName) return true;
    return false;
}

void MsgEventTrigger::AddMsgEventListener(const std::string& mEvtName,
                                          const M_Core::MsgEventHandler& handler) {
    if (!handler || mEvtName.empty()) {
        Log::Error(key + " 添加事件无效，事件名或者回调函数为空!!!");
        return;
    }
    if (HasListener(mEvtName)) {
        Log::Error(key + " 重复添加事件：" + mEvtName + "!!!");
        return;
    }
    __PushEvents(mEvtName);
    _handlers.emplace_back(mEvtName, handler);
    if (auto* evtMgr = _G::evtMgr.Get()) evtMgr->AddMsgEventListener(mEvtName, handler);
}

void MsgEventTrigger::RemoveMsgEventListener(const std::string& mEvtName) {
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
        if (it->first != mEvtName) continue;
        // Unregister before the erase, since the handler passed on lives in the element being
        // erased.
        if (auto* evtMgr = _G::evtMgr.Get()) evtMgr->RemoveMsgEventListener(mEvtName, it->second);
        __RemoveEvents(mEvtName);
        _handlers.erase(it);
        return;
    }
}

void MsgEventTrigger::RemoveAllMsgEventListener() {
    // The list is moved out first, so _handlers is already empty while the manager is called and
    // HasListener answers false.
    auto handlers = std::move(_handlers);
    _handlers.clear();
    if (auto* evtMgr = _G::evtMgr.Get())
        for (auto& [name, handler] : handlers) evtMgr->RemoveMsgEventListener(name, handler);
    events.clear();
}

void MsgEventTrigger::__PushEvents(const std::string& name) {
    std::vector<std::string> list = events;
    list.push_back(name);
    __ResetEvents(std::move(list));
}

void MsgEventTrigger::__RemoveEvents(const std::string& name) {
    if (events.empty()) return;
    std::vector<std::string> list;
    for (auto& e : events)
        if (e != name) list.push_back(e);
    __ResetEvents(std::move(list));
}

void MsgEventTrigger::__ResetEvents(std::vector<std::string> list) {
    events = std::move(list);
}

}  // namespace M_Component
