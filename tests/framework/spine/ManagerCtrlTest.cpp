/*
 * Checks how ManagerCtrl creates, finds, initialises and removes manager components under a root
 * object. Registering looks for an existing manager by its simple type name and otherwise makes a
 * child of that name; init hooks wait for DoInitManagers. The test managers note their hooks in a
 * shared list, and the runtime supplies the scene and the end-of-frame destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ManagerCtrl.h"

using namespace M_Core;

namespace {
std::vector<std::string> hooks;

class AlphaMgr : public BaseManager {
public:
    // The part after the last dot, "AlphaMgr", serves both as the controller's key and as the name
    // of the child object.
    TW_TYPE_NAME("M_Test.AlphaMgr")
protected:
    void __OnInit() override { hooks.push_back("init:Alpha"); }
    void __OnRemove() override { hooks.push_back("remove:Alpha"); }
};
class BetaMgr : public BaseManager {
public:
    TW_TYPE_NAME("M_Test.BetaMgr")
protected:
    void __OnInit() override { hooks.push_back("init:Beta"); }
};
// Same simple name as AlphaMgr, another namespace.
class OtherAlphaMgr : public BaseManager {
public:
    TW_TYPE_NAME("M_Other.AlphaMgr")
};

class ManagerCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        hooks.clear();
        ctrl.Init();
        // The root exists in the scene, but the controller doesn't know it until a test calls
        // SetMgrRoot.
        root = rt.ActiveScene().CreateObject("MgrRoot");
    }
    // Declared before ctrl and so destroyed after it: the scene objects outlive the controller
    // that refers to them.
    tw::Runtime rt;
    ManagerCtrl ctrl;
    tw::SceneObject* root = nullptr;
};
}  // namespace

// Beta is registered before Alpha so that registration order can be told from alphabetical order.
// No hook runs until DoInitManagers is called.
TEST_F(ManagerCtrlTest, RegistrationMakesNamedChildAndInitRunsInOrder) {
    ctrl.SetMgrRoot(root);
    auto* b = ctrl.RegisteManager<BetaMgr>();
    auto* a = ctrl.RegisteManager<AlphaMgr>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Owner()->Name(), "AlphaMgr");
    EXPECT_EQ(a->Owner()->Parent(), root);
    EXPECT_TRUE(hooks.empty());
    ctrl.DoInitManagers();
    EXPECT_EQ(hooks, (std::vector<std::string>{"init:Beta", "init:Alpha"}));
    EXPECT_EQ(ctrl.RegisteManager<AlphaMgr>(), a);  // no second instance
    EXPECT_EQ(root->ChildCount(), 2u);
}

// A manager already placed under the root is found even by GetManager, before any registration,
// and registering it adds no second child.
TEST_F(ManagerCtrlTest, PrePlacedManagerObjectIsAdopted) {
    auto* placed = root->CreateChild("AlphaMgr")->AddComponent<AlphaMgr>();
    ctrl.SetMgrRoot(root);
    EXPECT_EQ(ctrl.GetManager<AlphaMgr>(), placed);
    EXPECT_EQ(ctrl.RegisteManager<AlphaMgr>(), placed);
    EXPECT_EQ(root->ChildCount(), 1u);
}

// SetMgrRoot is left out on purpose: the scene does hold a MgrRoot object, but the controller
// doesn't search for it.
TEST_F(ManagerCtrlTest, NoRootAndNoParentYieldsNothing) {
    EXPECT_EQ(ctrl.RegisteManager<AlphaMgr>(), nullptr);
    EXPECT_EQ(ctrl.GetManager<AlphaMgr>(), nullptr);
    EXPECT_EQ(root->ChildCount(), 0u);
}

// A parent passed in the call replaces the missing root, and the second call finds the manager
// through the controller's own map.
TEST_F(ManagerCtrlTest, ExplicitParentWithoutRootReusesTheMappedManager) {
    auto* parent = rt.ActiveScene().CreateObject("Elsewhere");
    auto* first = ctrl.RegisteManager<AlphaMgr>(parent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Parent(), parent);
    EXPECT_EQ(ctrl.RegisteManager<AlphaMgr>(parent), first);
    EXPECT_EQ(parent->ChildCount(), 1u);
}

TEST_F(ManagerCtrlTest, RemoveManagerDestroysComponentKeepsObjectAndHooksRunTwiceWithDoRemove) {
    ctrl.SetMgrRoot(root);
    auto* a = ctrl.RegisteManager<AlphaMgr>();
    // Ref turns false once its target is destroyed, so it can be tested after the frame, when the
    // raw pointer would dangle.
    tw::Ref<AlphaMgr> handle(a);
    tw::Ref<tw::SceneObject> object(a->Owner());
    // Runs the remove hook directly; RemoveManager runs it again, hence two entries in hooks.
    a->DoRemove();
    ctrl.RemoveManager<AlphaMgr>();
    rt.Step(0.016f);  // destruction at the end of the frame
    EXPECT_FALSE(handle);
    EXPECT_TRUE(object);
    EXPECT_EQ(hooks, (std::vector<std::string>{"remove:Alpha", "remove:Alpha"}));
    EXPECT_EQ(ctrl.GetManager<AlphaMgr>(), nullptr);  // the object stays but carries no manager
}

TEST_F(ManagerCtrlTest, DestroyedManagerCountsAsAbsentAndIsMadeAgain) {
    ctrl.SetMgrRoot(root);
    auto* a = ctrl.RegisteManager<AlphaMgr>();
    // Destroys the object without telling the controller, whose entry must then count as empty.
    // From here on, a may be compared but not dereferenced.
    tw::DestroyImmediate(a->Owner());
    auto* again = ctrl.RegisteManager<AlphaMgr>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, a);
}

// "M_Test.AlphaMgr" and "M_Other.AlphaMgr" both shorten to "AlphaMgr". The second registration
// finds an object of the wrong class, returns null, adds no child and leaves the first manager in
// place.
TEST_F(ManagerCtrlTest, SameSimpleNameSharesOneKey) {
    ctrl.SetMgrRoot(root);
    auto* a = ctrl.RegisteManager<AlphaMgr>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ctrl.RegisteManager<OtherAlphaMgr>(), nullptr);  // the key holds an AlphaMgr
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(ctrl.GetManager<AlphaMgr>(), a);
}
