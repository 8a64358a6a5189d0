#pragma once
// LogicDriver: the application's driver. Registers the two commands and the fourteen managers,
// sends "CheckVersion" on the first frame, and when the check reports back creates the UI
// layers and starts Lua.
#include "framework/app/CoreDriver.h"

namespace M_Logic {

class LogicDriver : public M_Core::CoreDriver {
public:
    void OnInit() override;
    void OnInitFramework() override;
    void Start();
    void EndCheckVersion(const M_Core::MessagePtr& msg);
    void Login() {}
};

}  // namespace M_Logic
