#pragma once
// LuaUtilHandler: the scripts' toolbox for UI objects. Every operation takes a scene object and
// is safe with a missing object or one that lacks the UI element it acts on: setters then do
// nothing and getters return an empty value, except the placement operations
// (SetAnchoredPosition, GetAnchoredPosition, SetScale), for which a missing object is an error.
#include <string>

#include "engine/core/Component.h"
#include "engine/maths/Math.h"
#include "engine/core/SceneObject.h"

namespace M_Logic {

class LuaUtilHandler {
public:
    static void SetActive(tw::SceneObject* mObj, bool mActive);

    // Of the object's UI rectangle; an object without one is left alone and reads (0, 0).
    static void SetAnchoredPosition(tw::SceneObject* mObj, float mx, float my);
    static tw::Vector2 GetAnchoredPosition(tw::SceneObject* mObj);
    static void SetScale(tw::SceneObject* mObj, float mScale);
    static void SetScale(tw::SceneObject* mObj, float mx, float my, float mz);

    static void SetText(tw::SceneObject* mObj, const std::string& mTxt);
    static void SetTextColor(tw::SceneObject* mObj, const tw::Color& mColor);
    // The empty string when the object or its text element is missing.
    static const std::string& GetText(tw::SceneObject* mObj);
    static void SetInputText(tw::SceneObject* mObj, const std::string& mTxt);
    static const std::string& GetInputText(tw::SceneObject* mObj);
    static void SetSliderValue(tw::SceneObject* mObj, float mValue);
    static void SetImageColor(tw::SceneObject* mObj, const tw::Color& mColor);

    // Shows the sprite "atlas/sprite" from the sprite bundle named by the part before the last
    // "/"; with mSetNative the image then takes the sprite's pixel size. Applied when the bundle is
    // in (at once when it is loaded already).
    static void SetImage(tw::SceneObject* mObj, const std::string& mPicName, bool mSetNative);
    // Shows the main texture of the texture bundle mPicName; mSetNative has no effect.
    static void SetRawImage(tw::SceneObject* mObj, const std::string& mPicName, bool mSetNative);

    // The child found by name or "/" path, or nothing.
    static tw::SceneObject* GetChildByName(tw::SceneObject* mObj, const std::string& mChildName);
    // The component chosen by a name of the table in the .cpp (exact case); nothing for a missing
    // object, an unknown name or a missing component.
    static tw::Component* GetComponentByName(tw::SceneObject* mObj, const std::string& mComName);
};

}  // namespace M_Logic
