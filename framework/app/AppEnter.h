#pragma once
// AppEnter: the boot component of the first scene. At creation it stores the settings, creates
// the application object and logs the screen size; on the first frame it starts the driver.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class AppEnter : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.AppEnter")

protected:
    void OnCreate() override;
    void OnStart() override;
};

// Base of components that listen to messages for a view; both operations have no effect.
class BaseBehaviour : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.BaseBehaviour")
    void RegisterMessage(void* view, const std::vector<std::string>& messages) { (void)view, (void)messages; }
    void RemoveMessage(void* view, const std::vector<std::string>& messages) { (void)view, (void)messages; }
};

}  // namespace M_Component
