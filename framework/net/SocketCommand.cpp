/*
 * Looks up a message's body after a null check and discards it.
 */
#include "framework/net/SocketCommand.h"

namespace M_Logic {

void SocketCommand::DefaultExecute(const M_Core::MessagePtr& msg) {
    if (!msg) return;
    [[maybe_unused]] const std::any& body = msg->Body();
}

}  // namespace M_Logic
