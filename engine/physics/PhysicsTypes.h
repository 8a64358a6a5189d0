#pragma once
// Registers the collider kinds with the reflection table (scene and template files, copies).
namespace tw {
void RegisterPhysicsTypes();
}
