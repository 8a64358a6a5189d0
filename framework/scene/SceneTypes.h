#pragma once
// Registers the small scene components with the reflection table, so scene and template files
// can carry them ("type": "M_Component.DontClearOnLoad"). Safe to call any number of times.
namespace M_Component {
void RegisterSceneComponentTypes();
}
