#pragma once
// Util: conversions, time, MD5 digests, the download data folder, network state, small
// geometry and sorting routines, and the scene-object plumbing the UI code leans on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/maths/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/core/UtilValue.h"

class Util {
public:
    // Copied from the settings at boot; changes DataPath on the desktop.
    static bool debugMode;

    // --- conversions: nothing gives 0, booleans 1 or 0, numbers round half to even, texts
    // are parsed; a text that is no number or a value out of range throws
    // std::invalid_argument / std::out_of_range naming the value.
    static int32_t Int(const UtilValue& o);
    static int64_t Long(const UtilValue& o);
    // To a 32-bit float, then rounded to two decimals (halfway cases to the even neighbour).
    static float Float(const UtilValue& o);

    // The engine's random integer in [min, max) and float in [min, max].
    static int32_t Random(int32_t min, int32_t max);
    static float Random(float min, float max);

    // The text after the last "_"; unchanged without "_".
    static std::string Uid(const std::string& uid);
    // Whole milliseconds since 1970-01-01 00:00:00 UTC.
    static int64_t GetTime();

    // --- scene objects. A missing object is a null pointer; a child "found by path" is found
    // by a child name or a "/"-separated path of child names.
    // A copy of the source under mParent (placed as AddChild places it); without a parent the
    // copy is a root of the active scene. Null when the source is missing.
    static tw::SceneObject* CopyGameObject(const tw::SceneObject* mSourceObj, tw::SceneObject* mParent);
    // Changes the object's own active flag only when it exists and the flag differs.
    static void SetActive(tw::SceneObject* mObj, bool mActive);
    // The T component of the child found by path; null when the start or the child is missing.
    template <class T>
    static T* GetSubComponent(const tw::Component* go, const std::string& subNode);
    template <class T>
    static T* GetSubComponent(const tw::SceneObject* go, const std::string& subNode);
    template <class T>
    static T* GetSubComponent(const tw::Transform* go, const std::string& subNode);
    // Destroys every T on the object, adds a fresh T and returns it; null for a missing object.
    template <class T>
    static T* AddComponent(tw::SceneObject* mObj);
    template <class T>
    static T* AddComponent(tw::Transform* mObj);
    template <class T>
    static T* FindComponent() {
        return nullptr;
    }
    static void RemoveComponent(tw::SceneObject*, const std::string&) {}
    // A new empty object; under mParent (keeping its world placement) when given, otherwise a
    // root of the active scene. Null (with an error) when there is neither.
    static tw::SceneObject* CreateChild(const std::string& mObjName, tw::SceneObject* mParent = nullptr);
    template <class T>
    static tw::SceneObject* CreateChild(const std::string& mObjName, tw::SceneObject* mParent = nullptr);
    // Puts mTarget under mParent with a zero local position, unit scale and no rotation, on the
    // parent's layer (the target only, not its descendants).
    static void AddChild(tw::SceneObject* mParent, tw::SceneObject* mTarget);
    // The parent's child found by that path, or a new object of that name put there by AddChild.
    static tw::SceneObject* AddChild(tw::SceneObject* mParent, const std::string& mTargetName);
    static tw::SceneObject* GetChild(const tw::SceneObject* mGo, const std::string& mSubNode);
    static tw::SceneObject* GetChild(const tw::Transform* mTransform, const std::string& mSubNode);
    // The object found by path below the object's parent (a sibling or a sibling's
    // descendant); null for a missing object or one without a parent.
    static tw::SceneObject* Peer(const tw::SceneObject* go, const std::string& subNode);
    static tw::SceneObject* Peer(const tw::Transform* go, const std::string& subNode);
    // Destroys the objects of all the transform's children, from the last to the first.
    static void ClearChild(tw::Transform* go);

    // --- digests: 32 lower-case hexadecimal digits. md5file throws std::runtime_error with
    // the message "md5file() fail, error:" and the reason when the file cannot be read.
    static std::string md5(const std::string& source);
    static std::string md5file(const std::string& file);

    // --- folders
    // Where downloaded files live; ends in "/".
    static std::string DataPath();
    // A file URL of the asset folder; ends in "/".
    static std::string GetRelativePath();
    // Below _GConst::frameworkRoot(): where generated script-binding sources are kept.
    static inline const std::string BINDING_SOURCE_DIR = "LuaBinding/Generated";
    // Editor readiness: 0 ready (and always outside the editor), -1 the built-in asset folder
    // lacks files or "files.txt", -2 no generated binding sources.
    static int32_t CheckRuntimeFile();

    // --- network state
    static bool NetAvailable();
    static bool IsWifi();

    // --- text
    // The empty string for an empty text; otherwise the text with its first character upper-cased.
    static std::string FirstToUpperByString(const std::string& mStr);

    // --- geometry
    // (cos a * mSpace, sin a * mSpace) with a = mAngle degrees.
    static tw::Vector2 Get2DVectorBySpace(float mSpace, float mAngle);
    // The direction from mPoint2 to mPoint1 in degrees, in [0, 360); 0 for equal points.
    static float Get2DAngle(tw::Vector3 mPoint1, tw::Vector3 mPoint2);
    // The squared distance between the points.
    static float GetPointSpace(tw::Vector3 mPoint1, tw::Vector3 mPoint2);

    // --- sorting, ascending and in place; both return the array they were given (null for null).
    // Selection sort: among equal smallest values the earliest is moved forward.
    static std::vector<float>* SortBySelect(std::vector<float>* mArray);
    // Insertion sort (stable).
    static std::vector<float>* InsertSort(std::vector<float>* mArray);
};

template <class T>
T* Util::GetSubComponent(const tw::Component* go, const std::string& subNode) {
    return go ? GetSubComponent<T>(go->Owner(), subNode) : nullptr;
}

template <class T>
T* Util::GetSubComponent(const tw::SceneObject* go, const std::string& subNode) {
    tw::SceneObject* child = go ? go->Find(subNode) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

template <class T>
T* Util::GetSubComponent(const tw::Transform* go, const std::string& subNode) {
    return go ? GetSubComponent<T>(go->Owner(), subNode) : nullptr;
}

template <class T>
T* Util::AddComponent(tw::SceneObject* mObj) {
    static_assert(!std::is_base_of_v<tw::Transform, T>, "an object's transform is replaced, not added");
    if (!mObj) return nullptr;
    for (T* old : mObj->GetComponents<T>()) tw::DestroyImmediate(old);
    return mObj->AddComponent<T>();
}

template <class T>
T* Util::AddComponent(tw::Transform* mObj) {
    return mObj ? AddComponent<T>(mObj->Owner()) : nullptr;
}

template <class T>
tw::SceneObject* Util::CreateChild(const std::string& mObjName, tw::SceneObject* mParent) {
    tw::SceneObject* obj = CreateChild(mObjName, mParent);
    if (obj) obj->AddComponent<T>();
    return obj;
}
