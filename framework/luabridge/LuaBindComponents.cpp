// Module M_Component: UIElements.
#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/ui/UIElements.h"

namespace M_Logic {

void LuaBinds::BindComponents(tw::LuaState& state) {
    using M_Component::UIElements;
    tw::LuaBinder bind(state);
    bind.Class<UIElements, tw::Behaviour>("M_Component.UIElements")
        .Method("GetUIGameObject", &UIElements::GetUIGameObject)
        .Method("ClearElements", &UIElements::ClearElements, tw::LuaOptional(int32_t{0}))
        .Method("SetElement", &UIElements::SetElement)
        .Field("elements", &UIElements::elements);
}

}  // namespace M_Logic
