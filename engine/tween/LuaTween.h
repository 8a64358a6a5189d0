#pragma once
// The tweening package in the engine's script table: the Tween table (facade functions and the
// enumerations Tween.Ease, Tween.LoopType, Tween.RotateMode, Tween.PathType) and the handle
// classes Tween.Tween and Tween.Sequence (docs/scripting/tween.md).
namespace tw {

class LuaBinder;

void BindTweenScripts(LuaBinder& bind);

}  // namespace tw
