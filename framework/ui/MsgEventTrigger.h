#pragma once
// MsgEventTrigger: holds a box's message listeners while the box is shown, one handler per
// message name, and registers them with the event manager. The box makes it on its first
// listener and destroys it when it hides or closes, so listeners never outlive that period.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "framework/core/CoreEventMgr.h"

namespace M_Component {

class MsgEventTrigger : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.MsgEventTrigger")

    // The owning box's key mark, used in messages.
    std::string key;
    // The listened message names in the order they were added; empty when there are none.
    std::vector<std::string> events;

    void DoInit(const std::string& mKey);
    // Refuses (with a logged error) an empty name or handler, and a name already listened to.
    void AddMsgEventListener(const std::string& mEvtName, const M_Core::MsgEventHandler& handler);
    void RemoveMsgEventListener(const std::string& mEvtName);
    void RemoveAllMsgEventListener();

    bool HasListener(const std::string& mEvtName) const;

    static void Reflect(tw::TypeBuilder<MsgEventTrigger>& t) {
        t.Field("key", &MsgEventTrigger::key).Field("events", &MsgEventTrigger::events);
    }

protected:
    // Listeners go with the component.
    void OnDestroy() override { RemoveAllMsgEventListener(); }

private:
    void __PushEvents(const std::string& name);
    void __RemoveEvents(const std::string& name);
    void __ResetEvents(std::vector<std::string> list);

    std::vector<std::pair<std::string, M_Core::MsgEventHandler>> _handlers;
};

}  // namespace M_Component
