#pragma once
// The UI kinds in the engine's script table: Engine.RectTransform and Engine.UI.*.
namespace tw {

class LuaBinder;

void BindUiScripts(LuaBinder& bind);

}  // namespace tw
