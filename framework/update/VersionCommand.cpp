#include "framework/update/VersionCommand.h"

#include "framework/core/Message.h"

namespace M_Logic {

void VersionCommand::OnInit() {
    AddExecute(M_Core::MessageName::CHECK_VERSION,
               [this](const M_Core::MessagePtr& msg) { __CheckVersion(msg); });
}

void VersionCommand::__CheckVersion(const M_Core::MessagePtr&) {}

}  // namespace M_Logic
