#pragma once
// The engine's script table `Engine`: what scripts need from the platform.
//
//   Engine.Vector2(x, y), Engine.Vector3(x, y, z), Engine.Quaternion(x, y, z, w),
//   Engine.Color(r, g, b [, a]), Engine.Rect(x, y, width, height)   value tables (EngineValues.h)
//   Engine.Application   Quit([code]), platform, isEditor, isMobilePlatform, dataPath,
//                        persistentDataPath, streamingAssetsPath, targetFrameRate
//   Engine.Time          deltaTime, unscaledDeltaTime, time, unscaledTime, timeScale,
//                        realtimeSinceStartup, fixedDeltaTime, frameCount
//   Engine.Screen        width, height
//   Engine.SimulatedInput  Move, Press, Release, Click, Drag, Wheel, Key, KeyDown, KeyUp, Text,
//                        Clear, pending: input without a window (engine/platform/InputSimulator.h)
//   Engine.Object, Engine.SceneObject, Engine.Component, Engine.Behaviour, Engine.Transform
//   then the classes of every module that registers scripts (ModuleRegistry.h), from its own
//   folder: the asset kinds Engine.AssetObject, Engine.TextAsset, Engine.Texture, Engine.Sprite
//   (engine/assets/LuaAssets.cpp), Engine.RectTransform and the UI kinds Engine.UI.* (Graphic,
//   Text, Image, RawImage, Selectable, Button, Toggle, ToggleGroup, Slider, InputField, Dropdown,
//   ScrollRect, CanvasGroup, Canvas) with their common members (engine/ui/LuaUi.cpp), the
//   built-in resources Engine.Resources and the bundles scripts open, Engine.AssetBundle
//   (engine/assets/LuaAssets.cpp); Engine.StoredSettings, Engine.SleepTimeout,
//   Engine.AsyncOperation and Engine.WebRequest; Engine.Animator (engine/anim/LuaAnim.cpp) and the
//   tweening package: the Tween table with its enumerations and the handle classes Tween.Tween and
//   Tween.Sequence (engine/tween/LuaTween.cpp, docs/scripting/tween.md).
//
// Engine objects cross by handle: a destroyed one reads as nil when pushed and IsNull(x) is true
// for a kept handle of one; using a destroyed one raises a Lua error.
namespace tw {

class LuaState;

void RegisterEngineModule(LuaState& state);

}  // namespace tw
