// Util's scene-object helpers.
#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"

// The copy is made under mParent and then goes through AddChild, so with a parent it loses the
// source's local position, scale and rotation and takes the parent's layer. Without a parent that
// step is skipped and the copy stays as Instantiate made it. A null result can mean a missing
// source or a failed instantiation, and only the former is logged here.
tw::SceneObject* Util::CopyGameObject(const tw::SceneObject* mSourceObj, tw::SceneObject* mParent) {
    if (!mSourceObj) {
        Log::Error("Util.CopyGameObject", "the source object is missing");
        return nullptr;
    }
    tw::SceneObject* copy = tw::Instantiate(*mSourceObj, mParent);
    if (copy && mParent) AddChild(mParent, copy);
    return copy;
}

void Util::SetActive(tw::SceneObject* mObj, bool mActive) {
    // Acts only on a real change, so repeated calls with the same state never reach the object's
    // own SetActive.
    if (mObj && mObj->ActiveSelf() != mActive) mObj->SetActive(mActive);
}

tw::SceneObject* Util::CreateChild(const std::string& mObjName, tw::SceneObject* mParent) {
    if (mParent) {
        tw::SceneObject* child = mParent->AddChild(std::make_unique<tw::SceneObject>(mObjName), true);
        // Keep the world scale of one as well: undo the parent's scale.
        tw::Vector3 s = mParent->GetTransform()->LossyScale();
        // A parent with world scale (2, 4, 1) gives the child local scale (0.5, 0.25, 1), which
        // multiplies back to one. If any axis is zero, the division is skipped for all three and
        // the child's scale is left alone.
        if (s.x != 0 && s.y != 0 && s.z != 0) child->GetTransform()->localScale = {1 / s.x, 1 / s.y, 1 / s.z};
        return child;
    }
    if (auto* runtime = tw::Runtime::Current()) return runtime->ActiveScene().CreateObject(mObjName);
    Log::Error("Util.CreateChild", "no parent and no running scene for", mObjName);
    return nullptr;
}

// Unlike CreateChild, this resets the local scale to one, so the target takes on the parent's
// world scale.
void Util::AddChild(tw::SceneObject* mParent, tw::SceneObject* mTarget) {
    if (!mParent || !mTarget) return;
    mTarget->SetParent(mParent, true);
    // A refused move (the parent lies below the target) changes nothing else either.
    if (mTarget->Parent() != mParent) return;
    tw::Transform* t = mTarget->GetTransform();
    t->localPosition = {};
    t->localScale = tw::Vector3::One();
    t->localRotation = tw::Quaternion::Identity();
    mTarget->SetLayer(mParent->Layer());
}

tw::SceneObject* Util::AddChild(tw::SceneObject* mParent, const std::string& mTargetName) {
    if (!mParent) return nullptr;
    // An object already found under that name is returned untouched: its transform and layer are
    // not reset, and no second one is made.
    if (tw::SceneObject* found = mParent->Find(mTargetName)) return found;
    tw::SceneObject* target = mParent->CreateChild(mTargetName);
    AddChild(mParent, target);
    return target;
}

tw::SceneObject* Util::GetChild(const tw::SceneObject* mGo, const std::string& mSubNode) {
    return mGo ? mGo->Find(mSubNode) : nullptr;
}

tw::SceneObject* Util::GetChild(const tw::Transform* mTransform, const std::string& mSubNode) {
    return mTransform ? GetChild(mTransform->Owner(), mSubNode) : nullptr;
}

// The search starts at the parent, so an object without one yields null, and go itself is not
// excluded from the search.
tw::SceneObject* Util::Peer(const tw::SceneObject* go, const std::string& subNode) {
    return go && go->Parent() ? go->Parent()->Find(subNode) : nullptr;
}

tw::SceneObject* Util::Peer(const tw::Transform* go, const std::string& subNode) {
    return go ? Peer(go->Owner(), subNode) : nullptr;
}

void Util::ClearChild(tw::Transform* go) {
    if (!go) return;
    tw::SceneObject* owner = go->Owner();
    if (!owner) return;
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
    // once. Three children are visited as 2, 1, 0, and testing before the decrement keeps the
    // unsigned index from wrapping when there are none.
    for (size_t i = owner->ChildCount(); i-- > 0;) tw::Destroy(owner->Child(i));
}
