#pragma once
// AppMain: the application object. Applies the settings and owns the driver.
#include <memory>

#include "framework/app/LogicDriver.h"

namespace M_Logic {

class AppMain {
public:
    // Constructs the application object, runs DoInit on it and returns it. The process keeps it.
    static AppMain* Create();
    // Drops the process's application object (tests; a second boot in one process).
    static void DestroyInstance();

    void DoInit();
    void DoStart();
    LogicDriver* Driver() const { return _logicDriver.get(); }

private:
    std::unique_ptr<LogicDriver> _logicDriver;
};

}  // namespace M_Logic
