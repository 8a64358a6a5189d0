#pragma once
// BaseManager: the base of every manager. A manager is a component on its own child object of
// the manager root; it is initialised in registration order and ends with its component.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "framework/core/Interfaces.h"

namespace M_Core {

class BaseManager : public tw::Behaviour, public IManager {
public:
    TW_TYPE_NAME("M_Core.BaseManager")

    void DoInit() { __OnInit(); }
    void DoRemove() { __OnRemove(); }

protected:
    virtual void __OnInit() {}
    virtual void __OnRemove() {}
    // Destruction of the component runs the remove hook; a manager with its own destruction
    // step overrides this.
    void OnDestroy() override { __OnRemove(); }
};

// The simple class name of a manager class: its type name without the namespace.
template <class T>
std::string ManagerSimpleName() {
    std::string full = T::kTypeName;
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace M_Core
