/*
 * Registers the framework's script-visible classes in a single pass over one state: the global
 * classes, then the four namespaces with their descriptions, then each group's own bind function.
 * LuaClientEx::Bind runs it.
 */
#include "framework/luabridge/LuaBinds.h"

#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/AudioBindings.h"
#include "framework/luabridge/LoaderBindings.h"
#include "framework/luabridge/NetBindings.h"
#include "framework/luabridge/SceneBindings.h"
#include "framework/luabridge/UpdateBindings.h"

namespace M_Logic {

void LuaBinds::Bind(tw::LuaState& state) {
    BindGlobals(state);
    tw::LuaBinder(state)
        .Namespace("M_Logic", "The application's managers and script helpers")
        .Namespace("M_Component", "Components authored in UI templates and scenes")
        .Namespace("M_Core", "The framework's core classes and the managers' bases")
        .Namespace("M_Delete", "The older loading scheme: counted loaders and ResourceManager");
    // A new group goes below whichever group registers its base classes, and its function also has
    // to be declared in LuaBinds.
    BindCore(state);
    BindNet(state);
    BindAudio(state);
    BindScene(state);
    BindUpdate(state);
    BindLoaders(state);
    BindComponents(state);
    BindLogic(state);
    BindFish(state);
    BindNav(state);
    BindUi(state);
}

}  // namespace M_Logic
