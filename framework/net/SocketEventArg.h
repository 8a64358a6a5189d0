#pragma once
// The arguments the socket manager passes with a script event: the event code, a packet, or
// whether a seed packet set a valid seed.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "framework/net/Bytes.h"

namespace M_Logic {

using SocketEventArg = std::variant<int32_t, bool, M_Core::Bytes>;

// Receives one script event: the name of the global Lua function and its arguments.
using SocketScriptCall =
    std::function<void(const std::string& mFunc, const std::vector<SocketEventArg>& mArgs)>;

}  // namespace M_Logic
