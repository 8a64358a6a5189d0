// The luabridge module's one registration point: the Lua manager, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/luabridge/LuaMgr.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Logic::LuaMgr>(M_Logic::LuaMgr::kTypeName, M_Core::BaseManager::kTypeName);
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_luabridge) {
    modules.Add("framework/luabridge", &RegisterKinds);
}
