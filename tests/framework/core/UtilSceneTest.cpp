/*
 * Exercises the scene helpers on a real runtime: attaching, copying, finding, replacing and
 * clearing objects and components. Each test builds its objects below a fresh root and reads the
 * result back from the scene graph. Marker serves as the test component: its tag shows whether
 * data was copied or newly made, and its destruction is noted in a list shared by the whole file,
 * which SetUp empties. Many cases pass null, which the helpers have to tolerate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "framework/core/Util.h"
#include "tests/framework/core/Support.h"

using tw::SceneObject;

namespace {

// Names of the owners of destroyed markers, in order of destruction. It lies outside the fixture
// because the component has no access to the fixture.
std::vector<std::string> destroyed;

struct Marker : tw::Behaviour {
    int tag = 0;
    std::string TypeName() const override { return "Test.Marker"; }
    static void Reflect(tw::TypeBuilder<Marker>& t) { t.Field("tag", &Marker::tag); }

protected:
    // Reads the owner's name, so the owner must still be usable while its components are being
    // destroyed.
    void OnDestroy() override { destroyed.push_back(Owner()->Name()); }
};

class UtilScene : public ::testing::Test {
protected:
    // The list still holds what the previous test destroyed, including objects that went away with
    // its runtime, so it is emptied before anything is built.
    void SetUp() override {
        destroyed.clear();
        tw::TypeRegistry::Instance().Register<Marker>("Test.Marker", "Behaviour");
        root = runtime.ActiveScene().CreateObject("root");
    }
    // Changes position, scale and rotation together, so that ExpectReset notices if any one of
    // them is left out.
    void Place(SceneObject* o, tw::Vector3 pos, float scale) {
        o->GetTransform()->localPosition = pos;
        o->GetTransform()->localScale = {scale, scale, scale};
        o->GetTransform()->localRotation = tw::Quaternion::Euler(10, 20, 30);
    }
    void ExpectReset(SceneObject* o) {
        EXPECT_EQ(o->GetTransform()->localPosition, (tw::Vector3{}));
        EXPECT_EQ(o->GetTransform()->localScale, tw::Vector3::One());
        EXPECT_EQ(o->GetTransform()->localRotation, tw::Quaternion::Identity());
    }

    tw::Runtime runtime;
    SceneObject* root = nullptr;
};

TEST_F(UtilScene, AddChildResetsPlacementAndTakesTheParentsLayerOnly) {
    SceneObject* parent = root->CreateChild("parent");
    parent->SetLayer(5);
    Place(parent, {1, 2, 3}, 2);
    SceneObject* target = runtime.ActiveScene().CreateObject("target");
    SceneObject* grandChild = target->CreateChild("inner");
    Place(target, {7, 7, 7}, 3);
    Util::AddChild(parent, target);
    EXPECT_EQ(target->Parent(), parent);
    ExpectReset(target);
    EXPECT_EQ(target->Layer(), 5);
    // The layer is given to the attached object itself and not passed on to its children.
    EXPECT_EQ(grandChild->Layer(), 0);

    Util::AddChild(nullptr, target);
    Util::AddChild(parent, nullptr);
    EXPECT_EQ(target->Parent(), parent);
    // A parent below the target is refused and changes nothing.
    Place(target, {7, 7, 7}, 3);
    // Attaching an object below its own child would close a loop. The placement is set beforehand,
    // so a reset done before the refusal would show.
    Util::AddChild(grandChild, target);
    EXPECT_EQ(target->Parent(), parent);
    EXPECT_EQ(target->GetTransform()->localPosition, (tw::Vector3{7, 7, 7}));
}

TEST_F(UtilScene, AddChildByNameFindsOrCreates) {
    SceneObject* panel = root->CreateChild("panel");
    SceneObject* button = panel->CreateChild("button");
    root->SetLayer(3);
    // The name may be a path; an object found there is returned and nothing new is made.
    EXPECT_EQ(Util::AddChild(root, "panel/button"), button);
    SceneObject* made = Util::AddChild(root, "fresh");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), root);
    EXPECT_EQ(made->Name(), "fresh");
    EXPECT_EQ(made->Layer(), 3);
    // The second call finds the object made by the first, so repeating it adds no duplicate.
    EXPECT_EQ(Util::AddChild(root, "fresh"), made);
    EXPECT_EQ(Util::AddChild(nullptr, "x"), nullptr);
}

TEST_F(UtilScene, CopyGameObjectPlacesADeepCopyUnderTheParent) {
    SceneObject* source = root->CreateChild("item");
    // The marker sits on a child, so finding its tag in the copy proves that the copy goes below
    // the top object.
    source->CreateChild("icon")->AddComponent<Marker>()->tag = 7;
    Place(source, {4, 5, 6}, 2);
    SceneObject* list = root->CreateChild("list");
    list->SetLayer(2);
    SceneObject* copy = Util::CopyGameObject(source, list);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Parent(), list);
    EXPECT_EQ(copy->Name(), "item(Clone)");
    ExpectReset(copy);
    EXPECT_EQ(copy->Layer(), 2);
    auto* marker = Util::GetSubComponent<Marker>(copy, "icon");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->tag, 7);
    EXPECT_NE(marker, Util::GetSubComponent<Marker>(source, "icon"));
    // The copy is reset after it is made; the source keeps its own placement.
    EXPECT_EQ(source->GetTransform()->localPosition, (tw::Vector3{4, 5, 6}));

    SceneObject* loose = Util::CopyGameObject(source, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Parent(), nullptr);
    // Capturing starts only now, so the single line belongs to the null source.
    twtest::ErrorCapture errors;
    EXPECT_EQ(Util::CopyGameObject(nullptr, list), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(UtilScene, LookupsByPathToleratesMissingObjects) {
    SceneObject* a = root->CreateChild("a");
    SceneObject* b = a->CreateChild("b");
    auto* marker = b->AddComponent<Marker>();
    SceneObject* sibling = root->CreateChild("sibling");
    SceneObject* cousin = sibling->CreateChild("c");

    EXPECT_EQ(Util::GetChild(root, "a/b"), b);
    EXPECT_EQ(Util::GetChild(root->GetTransform(), "a/b"), b);
    EXPECT_EQ(Util::GetChild(root, "a/none"), nullptr);
    // A bare nullptr would fit several overloads, so the cast picks the one under test.
    EXPECT_EQ(Util::GetChild(static_cast<SceneObject*>(nullptr), "a"), nullptr);
    EXPECT_EQ(Util::GetChild(static_cast<tw::Transform*>(nullptr), "a"), nullptr);

    // Peer looks from the parent of the given object, so the path starts with a sibling's name.
    EXPECT_EQ(Util::Peer(a, "sibling"), sibling);
    EXPECT_EQ(Util::Peer(a->GetTransform(), "sibling/c"), cousin);
    EXPECT_EQ(Util::Peer(a, "nobody"), nullptr);
    EXPECT_EQ(Util::Peer(root, "a"), nullptr);  // a root has no parent to look below
    EXPECT_EQ(Util::Peer(static_cast<SceneObject*>(nullptr), "a"), nullptr);

    EXPECT_EQ(Util::GetSubComponent<Marker>(root, "a/b"), marker);
    EXPECT_EQ(Util::GetSubComponent<Marker>(root->GetTransform(), "a/b"), marker);
    EXPECT_EQ(Util::GetSubComponent<Marker>(static_cast<tw::Component*>(root->GetTransform()), "a/b"),
              marker);
    // Only the object at the end of the path is asked; the marker on its child does not count.
    EXPECT_EQ(Util::GetSubComponent<Marker>(root, "a"), nullptr);
    EXPECT_EQ(Util::GetSubComponent<Marker>(static_cast<SceneObject*>(nullptr), "a/b"), nullptr);
    EXPECT_EQ(Util::GetSubComponent<Marker>(static_cast<tw::Component*>(nullptr), "a/b"), nullptr);
    // Without arguments nothing is found, although a Marker is in the scene.
    EXPECT_EQ(Util::FindComponent<Marker>(), nullptr);
}

TEST_F(UtilScene, AddComponentReplacesEveryExistingOne) {
    SceneObject* o = root->CreateChild("o");
    o->AddComponent<Marker>()->tag = 1;
    o->AddComponent<Marker>()->tag = 2;
    Marker* fresh = Util::AddComponent<Marker>(o->GetTransform());
    ASSERT_NE(fresh, nullptr);
    auto all = o->GetComponents<Marker>();
    // No step runs in between, so both old markers must be gone from the list when the call
    // returns. The tag of 0 then shows that the remaining one is new and not reused.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], fresh);
    EXPECT_EQ(fresh->tag, 0);
    EXPECT_EQ(Util::AddComponent<Marker>(static_cast<SceneObject*>(nullptr)), nullptr);
}

TEST_F(UtilScene, CreateChildKeepsTheWorldPlacement) {
    SceneObject* parent = root->CreateChild("parent");
    Place(parent, {3, 0, 0}, 2);
    SceneObject* child = Util::CreateChild<Marker>("child", parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_NE(child->GetComponent<Marker>(), nullptr);
    // The child stays at the world origin with scale 1, so its local values have to cancel the
    // parent's: a local scale of 0.5 under scale 2, and a local offset of length 1.5 that makes up
    // for the 3 units. Rotation brings in rounding, hence the tolerance.
    tw::Vector3 world = child->GetTransform()->Position(), scale = child->GetTransform()->LossyScale();
    EXPECT_NEAR(world.x, 0, 1e-5);
    EXPECT_NEAR(world.y, 0, 1e-5);
    EXPECT_NEAR(scale.x, 1, 1e-5);
    SceneObject* top = Util::CreateChild("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(top->GetScene(), &runtime.ActiveScene());
}

TEST_F(UtilScene, ClearChildDestroysFromTheLastChild) {
    for (auto name : {"c0", "c1", "c2"}) root->CreateChild(name)->AddComponent<Marker>();
    Util::ClearChild(root->GetTransform());
    Util::ClearChild(nullptr);
    // The step lets pending destruction take effect before the order and the child count are read.
    runtime.Step(0.02f);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c2", "c1", "c0"}));
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(UtilScene, SetActiveChangesOnlyExistingObjects) {
    SceneObject* o = root->CreateChild("o");
    Util::SetActive(o, false);
    EXPECT_FALSE(o->ActiveSelf());
    // Setting the state an object already has leaves it unchanged, and null is ignored.
    Util::SetActive(o, false);
    EXPECT_FALSE(o->ActiveSelf());
    Util::SetActive(o, true);
    EXPECT_TRUE(o->ActiveSelf());
    Util::SetActive(nullptr, true);
}

}  // namespace
