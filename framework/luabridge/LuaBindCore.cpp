// Module M_Core: ByteBuffer, BaseManager, CoreLayerMgr.
#include <string>

#include "engine/lua/LuaBinder.h"
#include "framework/core/BaseManager.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/net/ByteBuffer.h"
#include "framework/ui/CoreLayerMgr.h"

namespace M_Logic {

namespace {

void BindByteBuffer(tw::LuaBinder& bind) {
    using M_Core::ByteBuffer;
    // 64-bit values cross as decimal text; byte arrays as Lua strings.
    bind.Class<ByteBuffer>("M_Core.ByteBuffer")
        .Constructor<>()
        .Constructor<M_Core::Bytes>()
        .Method("Close", &ByteBuffer::Close)
        .Method("WriteByte", &ByteBuffer::WriteByte)
        .Method("WriteInt", &ByteBuffer::WriteInt)
        .Method("WriteShort", &ByteBuffer::WriteShort)
        .Method("WriteLong", &ByteBuffer::WriteLong)
        .Method("WriteFloat", &ByteBuffer::WriteFloat)
        .Method("WriteDouble", &ByteBuffer::WriteDouble)
        .Method("WriteString", &ByteBuffer::WriteString)
        .Method("WriteByteArray", &ByteBuffer::WriteByteArray)
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Method("ReadInt", &ByteBuffer::ReadInt)
        .Method("ReadShort", &ByteBuffer::ReadShort)
        .Method("ReadLong", &ByteBuffer::ReadLong)
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Method("ReadString", &ByteBuffer::ReadString)
        .Method("ReadByteArray", &ByteBuffer::ReadByteArray)
        .Method("ToBytes", &ByteBuffer::ToBytes)
        .Method("GetBytes", &ByteBuffer::GetBytes)
        .Method("SetBytes", &ByteBuffer::SetBytes)
        .Method("IsEnd", &ByteBuffer::IsEnd);
}

void BindManagers(tw::LuaBinder& bind) {
    using M_Core::BaseManager;
    using M_Core::CoreLayerMgr;
    bind.Class<BaseManager, tw::Behaviour>("M_Core.BaseManager")
        .Method("DoInit", &BaseManager::DoInit)
        .Method("DoRemove", &BaseManager::DoRemove);
    bind.Class<CoreLayerMgr, BaseManager>("M_Core.CoreLayerMgr")
        // A name of nil (or none) gives "layer_{id}".
        .Method("PushLayer", &CoreLayerMgr::PushLayer, tw::LuaOptional(std::string()))
        .Method("GetLayer", &CoreLayerMgr::GetLayer)
        .Method("GetTopLayer", &CoreLayerMgr::GetTopLayer)
        .Method("GetBottomLayer", &CoreLayerMgr::GetBottomLayer)
        .Method("HasLayer", &CoreLayerMgr::HasLayer)
        .Field("uiRoot", &CoreLayerMgr::uiRoot);
}

}  // namespace

void LuaBinds::BindCore(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    BindByteBuffer(bind);
    BindManagers(bind);
}

}  // namespace M_Logic
