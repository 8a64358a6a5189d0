#pragma once
// Registers the scene and gameplay components with the reflection table (scene files, copies):
// the fish AI and the small scene components ("type": "M_Component.DontClearOnLoad"). Safe to
// call any number of times.
void RegisterSceneTypes();
