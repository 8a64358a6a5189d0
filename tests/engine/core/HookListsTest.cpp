// The per-hook lists and the cached activity flags behind a frame: tree order after the tree
// changes, components released while listed, activity through deep and rebuilt hierarchies, and
// many objects destroyed in one frame.
#include <memory>

#include "Support.h"
#include "engine/core/HookLists.h"
#include "engine/core/Scene.h"

using namespace twtest;

namespace {

class HookListsTest : public CoreTest {
protected:
    HookListsTest() { rt.Time().fixedDeltaTime = 1000; }
    // Probes that journal only their every-frame hook.
    Probe* Updates(tw::SceneObject* o, const std::string& tag) {
        auto* p = AddProbe(o, tag);
        journal.Take();
        return p;
    }
    Lines UpdateOrder() {
        journal.Take();
        Step();
        Lines out;
        for (auto& l : journal.Take())
            if (l.ends_with(":Update")) out.push_back(l.substr(0, l.size() - 7));
        return out;
    }
};

TEST_F(HookListsTest, UpdatesFollowTreeOrderAfterTheTreeChanges) {
    auto* a = Root("a");
    auto* b = Root("b");
    auto* a1 = a->CreateChild("a1");
    Updates(a, "a");
    Updates(a1, "a1");
    Updates(b, "b");
    EXPECT_EQ(UpdateOrder(), (Lines{"a", "a1", "b"}));
    b->SetSiblingIndex(0);
    EXPECT_EQ(UpdateOrder(), (Lines{"b", "a", "a1"}));
    a1->SetParent(b);
    EXPECT_EQ(UpdateOrder(), (Lines{"b", "a1", "a"}));
    b->SetActive(false);
    EXPECT_EQ(UpdateOrder(), (Lines{"a"}));
    b->SetActive(true);
    a->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(UpdateOrder(), (Lines{"b", "a1"}));
}

TEST_F(HookListsTest, AComponentReleasedDuringAPhaseIsSkippedAndTheRestRun) {
    auto* first = Root("first");
    tw::SceneObject* victim = Root("victim");
    Updates(first, "first")->react = [&](Probe&, const std::string& hook) {
        // Detached and released at once: its memory is gone while the phase goes on.
        if (hook == "Update" && victim) std::exchange(victim, nullptr)->Detach().reset();
    };
    Updates(victim, "victim");
    Updates(Root("last"), "last");
    EXPECT_EQ(UpdateOrder(), (Lines{"first", "last"}));
    EXPECT_EQ(UpdateOrder(), (Lines{"first", "last"}));
}

TEST_F(HookListsTest, OnlyTypesThatOverrideAHookAreListedForIt) {
    struct OnlyUpdate : tw::Behaviour {
        void OnUpdate() override {}
    };
    auto* o = Root("o");
    auto* c = o->AddComponent<OnlyUpdate>();
    EXPECT_TRUE(tw::HookLists::Overrides(*c, tw::FrameHook::Update));
    EXPECT_FALSE(tw::HookLists::Overrides(*c, tw::FrameHook::LateUpdate));
    EXPECT_FALSE(tw::HookLists::Overrides(*o->GetTransform(), tw::FrameHook::Update));
    auto* p = AddProbe(o, "p");
    for (auto h : {tw::FrameHook::Start, tw::FrameHook::FixedUpdate, tw::FrameHook::Update, tw::FrameHook::LateUpdate})
        EXPECT_TRUE(tw::HookLists::Overrides(*p, h));
}

// Activity is a cached flag: every way it changes must reach the whole subtree.
TEST_F(HookListsTest, ActivityReachesDeepDescendantsWhicheverWayItChanges) {
    constexpr int kDepth = 3000;
    auto chain = [](tw::SceneObject* top, int depth) {
        tw::SceneObject* at = top;
        for (int i = 1; i < depth; ++i) at = at->CreateChild("n");
        return at;
    };
    auto* top = Root("top");
    auto* leaf = chain(top, kDepth);
    auto* middle = leaf;
    for (int i = 0; i < kDepth / 2; ++i) middle = middle->Parent();
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    middle->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(middle->Parent()->ActiveInHierarchy());

    // Moved out from under the inactive one, then back under it with keepWorld off.
    auto* lower = middle->Child(0);
    lower->SetParent(top);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    lower->SetParent(middle, false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    middle->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());

    // Built outside any scene with an inactive object inside, then added: nothing below it is
    // active, and a probe there gets nothing until it is switched on.
    auto built = std::make_unique<tw::SceneObject>("built");
    auto* inner = built->CreateChild("inner");
    auto* deep = chain(inner, 50);
    inner->_activeSelfForLoad(false);
    Probe* p = AddProbe(deep, "deep");
    EXPECT_FALSE(deep->ActiveInHierarchy());
    ActiveScene().AddRoot(std::move(built));
    Step();
    EXPECT_EQ(p->updates, 0);
    inner->SetActive(true);
    Step();
    EXPECT_EQ(p->updates, 1);
    EXPECT_TRUE(p->IsActiveAndEnabled());
}

TEST_F(HookListsTest, ManyObjectsDestroyedInOneFrameLeaveTheirListsTogether) {
    auto* parent = Root("parent");
    std::vector<tw::Ref<tw::SceneObject>> kids;
    for (int i = 0; i < 200; ++i) kids.emplace_back(parent->CreateChild("k" + std::to_string(i)));
    size_t seenBySibling = 0;
    auto* keeper = parent->CreateChild("keeper");
    AddProbe(kids[0].Get(), "k0", [&](Probe&, const std::string& hook) {
        // A destruction hook in the batch still finds the living sibling by name.
        if (hook == "Destroy") seenBySibling = parent->Find("keeper") == keeper;
    });
    for (size_t i = 0; i < kids.size(); i += 2) tw::Destroy(kids[i].Get());
    auto* doomedRoot = Root("doomed");
    doomedRoot->CreateChild("child");
    tw::Destroy(doomedRoot->Child(0));
    tw::Destroy(doomedRoot);
    Step();
    EXPECT_EQ(seenBySibling, 1u);
    ASSERT_EQ(parent->ChildCount(), 101u);
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(static_cast<bool>(kids[i]), i % 2 == 1) << i;
    EXPECT_EQ(parent->Child(0)->Name(), "k1") << "order kept";
    EXPECT_EQ(parent->Child(100), keeper);
    EXPECT_EQ(rt.FindObject("doomed"), nullptr);
    EXPECT_EQ(ActiveScene().RootCount(), 1u);
}

}  // namespace
