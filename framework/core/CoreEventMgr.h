#pragma once
// CoreEventMgr: named events with JsonVo arguments. UI boxes register their message handlers
// here (through their listener component) and anyone dispatches by name. Main thread only.
//
// Dispatch calls the handlers of the name in the order they were added. Handlers may add or
// remove handlers (or close the box that owns them) while a dispatch runs: a handler removed
// during the dispatch is not called any more, one added during it waits for the next dispatch.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"
#include "framework/core/Delegate.h"
#include "framework/core/JsonVo.h"

using JsonVoPtr = std::shared_ptr<JsonVo>;

namespace M_Core {

// A message handler: takes the argument bag of the dispatch (may be null).
using MsgEventHandler = Delegate<const JsonVoPtr&>;

class CoreEventMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreEventMgr")

    // Appends the handler to the name's handlers unless an equal one is already there.
    // An empty handler is ignored.
    void AddMsgEventListener(const std::string& mEvtName, const MsgEventHandler& mHandler);
    // Takes the handler out of the name's handlers; unknown names and handlers are ignored.
    void RemoveMsgEventListener(const std::string& mEvtName, const MsgEventHandler& mHandler);
    // Calls the name's handlers in the order they were added, each with mArgs.
    void Dispatcher(const std::string& mEvtName, const JsonVoPtr& mArgs);
    void RemoveAllMsgEventListeners();

    // How many handlers the name has (diagnostics and tests).
    size_t ListenerCount(const std::string& mEvtName) const;

protected:
    void __OnInit() override;

private:
    struct Slot {
        MsgEventHandler handler;
        bool removed = false;
    };
    using SlotPtr = std::shared_ptr<Slot>;

    std::map<std::string, std::vector<SlotPtr>> _events;
};

}  // namespace M_Core
