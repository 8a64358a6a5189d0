#pragma once
// The render kinds scripts see: Engine.Camera, Engine.MeshRenderer, Engine.Light, Engine.Material.
namespace tw {
class LuaBinder;
void BindRenderScripts(LuaBinder& bind);
}  // namespace tw
