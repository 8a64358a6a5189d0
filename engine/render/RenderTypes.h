#pragma once
// Registers the camera with the reflection table (scene and template files, copies).
namespace tw {
void RegisterRenderTypes();
}
