// The net module's one registration point: the socket managers, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/net/SocketMgr.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Core::CoreSocketMgr>(M_Core::CoreSocketMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::SocketMgr>(M_Logic::SocketMgr::kTypeName, M_Core::CoreSocketMgr::kTypeName);
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_net) {
    modules.Add("framework/net", &RegisterKinds);
}
