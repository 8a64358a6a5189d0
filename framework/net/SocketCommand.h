#pragma once
// SocketCommand: registered for "SocketMessage"; it does nothing with the message.
#include "framework/core/BaseCommand.h"

namespace M_Logic {

class SocketCommand : public M_Core::BaseCommand {
protected:
    // Reads the message's body and does nothing else.
    void DefaultExecute(const M_Core::MessagePtr& msg) override;
};

}  // namespace M_Logic
