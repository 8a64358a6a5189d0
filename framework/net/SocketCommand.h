#pragma once
// SocketCommand: registered for "SocketMessage"; it does nothing with the message.
#include "framework/core/BaseCommand.h"

namespace M_Logic {

class SocketCommand : public M_Core::BaseCommand {};

}  // namespace M_Logic
