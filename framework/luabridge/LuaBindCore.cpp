// Module M_Core: ByteBuffer, BaseManager, CoreLayerMgr.
#include <string>

#include "engine/lua/LuaBinder.h"
#include "framework/core/BaseManager.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/net/ByteBuffer.h"
#include "framework/ui/CoreLayerMgr.h"

namespace M_Logic {

namespace {

// Publishes the packet buffer and the framework's two manager base classes to the Lua state given
// to BindCore. One binder is built on that state and passed to BindByteBuffer and then to
// BindManagers, and each adds its classes as a chain of calls pairing a script name with a member
// pointer and a help text. No wrapper stands between a script call and the C++ member, so a
// changed signature in ByteBuffer or CoreLayerMgr changes what scripts must pass.
void BindByteBuffer(tw::LuaBinder& bind) {
    using M_Core::ByteBuffer;
    // 64-bit values cross as decimal text; byte arrays as Lua strings.
    bind.Class<ByteBuffer>("M_Core.ByteBuffer",
                           "Bytes of a packet, written and read in order at one position; little-endian, "
                           "64-bit integers as decimal text")
        .Constructor<>("An empty buffer that grows as it is written")
        .Constructor<M_Core::Bytes>(
            {"A buffer over the bytes, for reading (writes overwrite in place)", {"bytes"}})
        .Method("Close", &ByteBuffer::Close, "Releases the buffer; any later use is an error")
        .Method("WriteByte", &ByteBuffer::WriteByte, {"Appends one byte (0 to 255)", {"v"}})
        .Method("WriteInt", &ByteBuffer::WriteInt, {"Appends a 32-bit integer", {"v"}})
        .Method("WriteShort", &ByteBuffer::WriteShort, {"Appends a 16-bit integer", {"v"}})
        .Method("WriteLong", &ByteBuffer::WriteLong,
                {"Appends a 64-bit integer given as decimal text", {"v"}})
        .Method("WriteFloat", &ByteBuffer::WriteFloat, {"Appends a 32-bit float", {"v"}})
        .Method("WriteDouble", &ByteBuffer::WriteDouble, {"Appends a 64-bit float", {"v"}})
        .Method("WriteString", &ByteBuffer::WriteString,
                {"Appends the text's UTF-8 bytes (no length)", {"v"}})
        .Method("WriteByteArray", &ByteBuffer::WriteByteArray, {"Appends the bytes (no length)", {"buf"}})
        .Method("ReadByte", &ByteBuffer::ReadByte, "The next byte, or -1 at the end")
        .Method("ReadInt", &ByteBuffer::ReadInt, "The next 32-bit integer (missing bytes read as zero)")
        .Method("ReadShort", &ByteBuffer::ReadShort, "The next 16-bit integer")
        .Method("ReadLong", &ByteBuffer::ReadLong, "The next 64-bit integer as decimal text")
        .Method("ReadFloat", &ByteBuffer::ReadFloat, "The next 32-bit float")
        .Method("ReadDouble", &ByteBuffer::ReadDouble, "The next 64-bit float")
        .Method("ReadString", &ByteBuffer::ReadString, {"The next len bytes as text", {"len"}})
        .Method("ReadByteArray", &ByteBuffer::ReadByteArray, {"The next len bytes", {"len"}})
        .Method("ToBytes", &ByteBuffer::ToBytes, "The whole content, whatever the position")
        .Method(
            "GetBytes", &ByteBuffer::GetBytes,
            {"len bytes from start bytes past the position; the position moves past them", {"start", "len"}})
        .Method("SetBytes", &ByteBuffer::SetBytes,
                {"Writes the len bytes of buf from index start", {"buf", "start", "len"}})
        .Method("IsEnd", &ByteBuffer::IsEnd, "True when the position is at the end");
}

// Registers BaseManager ahead of CoreLayerMgr because the second names the first as its base.
// Neither gets a constructor here, so scripts work with managers that C++ has made.
void BindManagers(tw::LuaBinder& bind) {
    using M_Core::BaseManager;
    using M_Core::CoreLayerMgr;
    bind.Class<BaseManager, tw::Behaviour>(
            "M_Core.BaseManager",
            "The base of the framework's managers, each a component on its own object under the manager root")
        .Method("DoInit", &BaseManager::DoInit, "Runs the manager's init hook")
        .Method("DoRemove", &BaseManager::DoRemove, "Runs the manager's remove hook");
    // Naming BaseManager as the base lets a script call DoInit and DoRemove on a layer manager as
    // well. By their help texts GetLayer, GetTopLayer and GetBottomLayer answer uiRoot when there
    // is no layer, so a script that must know whether an id exists has to ask HasLayer; testing
    // the result of GetLayer for nil tells it nothing.
    bind.Class<CoreLayerMgr, BaseManager>(
            "M_Core.CoreLayerMgr",
            "The five stacked UI layers under the UI root (reached through CS2Lua.GetLayerManager())")
        // A name of nil (or none) gives "layer_{id}".
        .Method("PushLayer", &CoreLayerMgr::PushLayer, tw::LuaOptional(std::string()),
                {"Makes layer mLayerId on top, named mLayerName or \"layer_{id}\"; an existing id changes "
                 "nothing",
                 {"mLayerId", "mLayerName"}})
        .Method("GetLayer", &CoreLayerMgr::GetLayer,
                {"The layer's object, or uiRoot when there is none", {"mLayerId"}})
        .Method("GetTopLayer", &CoreLayerMgr::GetTopLayer, "The last layer pushed, or uiRoot")
        .Method("GetBottomLayer", &CoreLayerMgr::GetBottomLayer, "The first layer pushed, or uiRoot")
        .Method("HasLayer", &CoreLayerMgr::HasLayer, {"True when the layer exists", {"mLayerId"}})
        .Field("uiRoot", &CoreLayerMgr::uiRoot, "The object the layers are made under");
}

}  // namespace

// BindLogic registers LayerMgr with CoreLayerMgr as its base, so the class published here is also
// part of what scripts see on M_Logic.LayerMgr.
void LuaBinds::BindCore(tw::LuaState& state) {
    // The binder is a local that lives for this call, and both helpers take it by reference
    // without keeping it. The registrations have to outlast it in the state.
    tw::LuaBinder bind(state);
    BindByteBuffer(bind);
    BindManagers(bind);
}

}  // namespace M_Logic
