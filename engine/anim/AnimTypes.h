#pragma once
namespace tw {
// Registers the animation components with the reflection table, so scene and template files can
// author them. Idempotent.
void RegisterAnimTypes();
}  // namespace tw
