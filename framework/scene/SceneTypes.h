#pragma once
// Registers the scene and gameplay components with the reflection table (scene files, copies).
void RegisterSceneTypes();
