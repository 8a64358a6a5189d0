#pragma once
// VersionCommand: the start-up check run for "CheckVersion"; reports through its handle.
#include "framework/core/BaseCommand.h"

namespace M_Logic {

class VersionCommand : public M_Core::BaseCommand {
protected:
    void OnInit() override;
    virtual void __CheckVersion(const M_Core::MessagePtr& msg);
};

}  // namespace M_Logic
