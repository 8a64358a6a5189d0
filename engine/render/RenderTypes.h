#pragma once
// Registers the camera, the mesh renderer and the light with the reflection table (scene and template files, copies).
namespace tw {
void RegisterRenderTypes();
}
