/*
 * Keeps a list of shared slots per event name and calls them in insertion order. Dispatcher walks
 * a copy of that list, so both removal paths also set the slot's removed flag: that flag is how a
 * running dispatch learns that a handler is gone.
 */
#include "framework/core/CoreEventMgr.h"

#include <algorithm>

namespace M_Core {

void CoreEventMgr::__OnInit() {
    RemoveAllMsgEventListeners();
}

void CoreEventMgr::AddMsgEventListener(const std::string& mEvtName, const MsgEventHandler& mHandler) {
    if (!mHandler) return;
    auto& slots = _events[mEvtName];
    // Delegates compare by identity: the same target and method added twice leaves one slot, while
    // two separately built lambdas both stay.
    for (auto& s : slots)
        if (s->handler == mHandler) return;
    slots.push_back(std::make_shared<Slot>(Slot{mHandler}));
}

void CoreEventMgr::RemoveMsgEventListener(const std::string& mEvtName, const MsgEventHandler& mHandler) {
    auto it = _events.find(mEvtName);
    if (it == _events.end()) return;
    auto& slots = it->second;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        if ((*s)->handler != mHandler) continue;
        (*s)->removed = true;
        slots.erase(s);
        return;
    }
}

void CoreEventMgr::Dispatcher(const std::string& mEvtName, const JsonVoPtr& mArgs) {
    auto it = _events.find(mEvtName);
    if (it == _events.end() || it->second.empty()) return;
    // The handlers may change the map; the snapshot keeps the slots alive.
    std::vector<SlotPtr> snapshot = it->second;
    for (auto& s : snapshot)
        if (!s->removed) s->handler(mArgs);
}

void CoreEventMgr::RemoveAllMsgEventListeners() {
    for (auto& [name, slots] : _events)
        for (auto& s : slots) s->removed = true;
    _events.clear();
}

size_t CoreEventMgr::ListenerCount(const std::string& mEvtName) const {
    // find, unlike operator[], adds no entry for an unknown name.
    auto it = _events.find(mEvtName);
    return it == _events.end() ? 0 : it->second.size();
}

}  // namespace M_Core
