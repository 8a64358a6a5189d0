/*
 * Turns socket events raised on several threads into calls of global Lua functions from OnUpdate.
 * The listener set in __OnInit only appends to _messages, and each update takes entries off the
 * front in order. A packet handled while the codec has no seed is treated as the seed packet;
 * later ones go to the script.
 */
#include "framework/net/SocketMgr.h"

#include "engine/lua/LuaClient.h"
#include "framework/core/Log.h"
#include "framework/core/_GConst.h"
#include "framework/net/Protocal.h"

namespace M_Logic {

using M_Core::Bytes;
using M_Core::Protocal;

namespace {
// Bytes 2 to 5 of the seed packet: a signed 32-bit little-endian number.
int32_t ReadSeed(const Bytes& mBytes) {
    // Widened to unsigned before shifting, so the top byte cannot overflow a signed int. Bytes 78
    // 56 34 12 (hex) give 0x12345678; a last byte of 80 or more gives a negative number.
    uint32_t v = static_cast<uint32_t>(mBytes[2]) | (static_cast<uint32_t>(mBytes[3]) << 8) |
                 (static_cast<uint32_t>(mBytes[4]) << 16) | (static_cast<uint32_t>(mBytes[5]) << 24);
    return static_cast<int32_t>(v);
}

tw::LuaArg ToLuaArg(const SocketEventArg& mArg) {
    return std::visit([](const auto& v) { return tw::LuaArg(v); }, mArg);
}
}  // namespace

SocketMgr::~SocketMgr() {
    // The client's threads call into this object: they are stopped before the queue goes.
    __DropSocket();
}

void SocketMgr::SendConnect(const std::string& mHost, int mPort) {
    Log::Show("【SOCKET】请求服务器连接 " + mHost + " : " + std::to_string(mPort));
    CoreSocketMgr::SendConnect(mHost, mPort);
}

void SocketMgr::__OnInit() {
    CoreSocketMgr::__OnInit();
    socketClient().AddSocketListener(
        [this](int mProtocal, std::optional<Bytes> mBytes) { __AddMessage(mProtocal, std::move(mBytes)); });
}

void SocketMgr::__OnRemove() {
    CoreSocketMgr::__OnRemove();
    // Cleared after the base class has finished, so events queued during its removal go too.
    std::lock_guard lock(_messagesMutex);
    _messages.clear();
}

void SocketMgr::OnUpdate() {
    __Drain();
}

size_t SocketMgr::PendingCount() {
    std::lock_guard lock(_messagesMutex);
    return _messages.size();
}

void SocketMgr::__AddMessage(int mProtocal, std::optional<Bytes> mBytes) {
    std::lock_guard lock(_messagesMutex);
    _messages.emplace_back(mProtocal, std::move(mBytes));
}

void SocketMgr::__Drain() {
    size_t limit;
    {
        std::lock_guard lock(_messagesMutex);
        // With 3 events waiting the limit is 1027; the loop ends sooner if the queue runs empty.
        limit = _messages.size() + MaxEventsAddedPerDrain;
    }
    for (size_t handled = 0; handled < limit; ++handled) {
        Entry entry;
        {
            std::lock_guard lock(_messagesMutex);
            if (_messages.empty()) return;
            // Taken out under the lock but handled outside it: a script's failed send raises 102,
            // which comes back through __AddMessage and needs the same mutex.
            entry = std::move(_messages.front());
            _messages.pop_front();
        }
        __ReceivedMessage(entry.first, entry.second);
    }
}

void SocketMgr::__ReceivedMessage(int mProtocal, const std::optional<Bytes>& mBytes) {
    switch (mProtocal) {
        case Protocal::Connect: {
            const std::string& seek = _GConst::TO_SERVER_SEEK;
            // Sent before the script is told, so anything OnSocketConnected sends goes after the
            // handshake text.
            SendBytes(Bytes(seek.begin(), seek.end()));
            __CallLuaMethod("OnSocketConnected");
            break;
        }
        case Protocal::Exception:
            __CallLuaMethod("OnSocketException");
            break;
        case Protocal::Disconnect:
            __CallLuaMethod("OnSocketDisconnected");
            break;
        case Protocal::Connecting:
            __CallLuaMethod("OnSocketConnecting");
            break;
        case Protocal::Message:
            // Tested when the packet is handled, not when it was received, so a seed set by one
            // entry already applies to the next in the same drain.
            if (socketClient().cproto().IsInitSeed()) {
                __CallLuaMethod("OnSocketReceivedMessage",
                                {int32_t{Protocal::Message}, mBytes.value_or(Bytes{})});
            } else {
                __CallLuaMethod("OnSocketInitSeed", {__InitRandomSeek(mBytes)});
            }
            break;
        default:
            break;
    }
}

bool SocketMgr::__InitRandomSeek(const std::optional<Bytes>& mBytes) {
    // ReadSeed indexes up to byte 5, so the length must be checked first. Any length but 6 returns
    // false and leaves the codec untouched.
    if (!mBytes || mBytes->size() != 6) return false;
    int32_t seed = ReadSeed(*mBytes);
    M_Core::CProto& proto = socketClient().cproto();
    proto.SetSeed(seed);
    // Zero and negative seeds return before InitRandDic, so no table is built from them.
    if (seed <= 0) {
        Log::Error("【SOCKET】初始化协议加密Seek失败！！");
        return false;
    }
    Log::Show("【SOCKET】初始化协议加密Seek成功！！");
    proto.InitRandDic(seed);
    return true;
}

void SocketMgr::__CallLuaMethod(const std::string& mFunc, const std::vector<SocketEventArg>& args) {
    // A replacement receives the arguments unconverted and needs no Lua client.
    if (_scriptCall) {
        _scriptCall(mFunc, args);
        return;
    }
    // The running Lua client, the same door LuaMgr.CallFunction uses; nothing before Lua starts.
    tw::LuaClient* client = tw::LuaClient::Instance();
    if (!client) return;
    std::vector<tw::LuaArg> luaArgs;
    luaArgs.reserve(args.size());
    for (const SocketEventArg& arg : args) luaArgs.push_back(ToLuaArg(arg));
    client->CallFunction(mFunc, luaArgs);
}

}  // namespace M_Logic
