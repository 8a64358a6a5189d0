// Notification order of components, and frames surviving hooks that change the scene graph.
#include <algorithm>
#include <stdexcept>

#include "Support.h"
#include "engine/core/Transform.h"

using namespace twtest;

namespace {

// No physics steps here, so journals show the other hooks only.
class LifecycleTest : public CoreTest {
public:
    // What a table's script may do with the fixture.
    struct Api {
        // Scripts are lambdas outside the fixture and can't reach its protected members. A nested
        // struct can, so these methods just forward to the fixture.
        LifecycleTest& t;
        tw::SceneObject* Root(const std::string& n) { return t.Root(n); }
        Probe* Add(tw::SceneObject* o, const std::string& tag) { return t.AddProbe(o, tag); }
        void Step(int n = 1) { t.Step(n); }
        void Mark() { t.Mark(); }
        tw::Scene& Scene() { return t.ActiveScene(); }
    };

protected:
    LifecycleTest() { rt.Time().fixedDeltaTime = 1000; }
    // Puts a separator in the journal, which shows whether a hook ran at once inside a call or
    // only in a later Step.
    void Mark() { journal.Add("--"); }
};

// One scripted scenario. The expected lines are the whole journal from the start of the test, so
// the Create and Enable lines of the setup belong in them too.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest::Api&)> script;
    Lines expected;
};

class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

// The preprocessor sees the body as a single argument, and braces don't shield commas. A comma in
// a script must therefore stand inside parentheses, as in x.Add(o, "a"); declaring two variables
// in one statement would split the argument.
#define SCRIPT(body) [](LifecycleTest::Api & x) body

// Create and Start come once per component, while Enable and Disable follow each change of
// activity. DeactivateAndReactivate shows this: after the second mark there is an Enable but no
// new Create or Start. In DestroyAtEndOfFrame the two marks are adjacent because tw::Destroy
// notifies nobody when called; the component still gets Update and Late in the next Step, then
// Disable and Destroy.
const LifecycleCase kCases[] = {
    {"AddedToActiveObject",
     SCRIPT({
         x.Add(x.Root("o"), "a");
         x.Mark();
         x.Step(2);
     }),
     {"a:Create", "a:Enable", "--", "a:Start", "a:Update", "a:Late", "a:Update", "a:Late"}},
    {"AddedToInactiveObjectWaitsForActivation",
     SCRIPT({
         auto* o = x.Root("o");
         o->SetActive(false);
         x.Add(o, "a");
         x.Step();
         x.Mark();
         o->SetActive(true);
         x.Mark();
         x.Step();
     }),
     {"--", "a:Create", "a:Enable", "--", "a:Start", "a:Update", "a:Late"}},
    {"UnderInactiveParent",
     SCRIPT({
         auto* p = x.Root("p");
         p->SetActive(false);
         x.Add(p->CreateChild("c"), "c");
         x.Step();
         x.Mark();
         p->SetActive(true);
         x.Step();
     }),
     {"--", "c:Create", "c:Enable", "c:Start", "c:Update", "c:Late"}},
    {"DeactivateAndReactivate",
     SCRIPT({
         auto* o = x.Root("o");
         x.Add(o, "a");
         x.Step();
         x.Mark();
         o->SetActive(false);
         x.Step();
         x.Mark();
         o->SetActive(true);
         x.Step();
     }),
     {"a:Create", "a:Enable", "a:Start", "a:Update", "a:Late", "--", "a:Disable", "--", "a:Enable",
      "a:Update", "a:Late"}},
    {"ParentDeactivationReachesChildren",
     SCRIPT({
         auto* p = x.Root("p");
         x.Add(p->CreateChild("c"), "c");
         x.Mark();
         p->SetActive(false);
         x.Step();
         x.Mark();
         p->SetActive(true);
     }),
     {"c:Create", "c:Enable", "--", "c:Disable", "--", "c:Enable"}},
    {"BehaviourSetEnabled",
     SCRIPT({
         auto* a = x.Add(x.Root("o"), "a");
         x.Step();
         x.Mark();
         a->SetEnabled(false);
         x.Step();
         x.Mark();
         a->SetEnabled(true);
         x.Step();
     }),
     {"a:Create", "a:Enable", "a:Start", "a:Update", "a:Late", "--", "a:Disable", "--", "a:Enable",
      "a:Update", "a:Late"}},
    {"DisabledBeforeFirstFrameDelaysStart",
     SCRIPT({
         auto* a = x.Add(x.Root("o"), "a");
         a->SetEnabled(false);
         x.Step();
         x.Mark();
         a->SetEnabled(true);
         x.Step();
     }),
     {"a:Create", "a:Enable", "a:Disable", "--", "a:Enable", "a:Start", "a:Update", "a:Late"}},
    {"DisabledBehaviourOnActivatedObjectIsCreatedNotEnabled",
     SCRIPT({
         auto* o = x.Root("o");
         o->SetActive(false);
         x.Add(o, "a")->SetEnabled(false);
         o->SetActive(true);
         x.Step();
     }),
     {"a:Create"}},
    {"DestroyAtEndOfFrame",
     SCRIPT({
         auto* a = x.Add(x.Root("o"), "a");
         x.Step();
         x.Mark();
         tw::Destroy(a);
         x.Mark();
         x.Step();
     }),
     {"a:Create", "a:Enable", "a:Start", "a:Update", "a:Late", "--", "--", "a:Update", "a:Late", "a:Disable",
      "a:Destroy"}},
    {"DestroyTwiceNotifiesOnce",
     SCRIPT({
         tw::Ref<Probe> a = x.Add(x.Root("o"), "a");
         tw::Destroy(a.Get());
         tw::Destroy(a.Get());
         x.Step();
         tw::DestroyImmediate(a.Get());
         x.Step();
     }),
     {"a:Create", "a:Enable", "a:Start", "a:Update", "a:Late", "a:Disable", "a:Destroy"}},
    {"NeverCreatedGetsNoDestroy",
     SCRIPT({
         auto* o = x.Root("o");
         o->SetActive(false);
         x.Add(o, "a");
         tw::DestroyImmediate(o);
         x.Step();
     }),
     {}},
    {"TemplateOutsideScenesUntilAdded",
     SCRIPT({
         auto t = std::make_unique<tw::SceneObject>("t");
         x.Add(t.get(), "a");
         x.Step();
         x.Mark();
         x.Scene().AddRoot(std::move(t));
         x.Step();
     }),
     {"--", "a:Create", "a:Enable", "a:Start", "a:Update", "a:Late"}},
    {"DestroyedObjectNotifiesComponentsAndChildren",
     SCRIPT({
         auto* p = x.Root("p");
         x.Add(p, "a");
         x.Add(p->CreateChild("c"), "c");
         x.Mark();
         tw::DestroyImmediate(p);
     }),
     {"a:Create", "a:Enable", "c:Create", "c:Enable", "--", "a:Disable", "c:Disable", "a:Destroy",
      "c:Destroy"}},
    {"DetachedObjectIsDisabledAndReenabledWhenPlacedAgain",
     SCRIPT({
         auto* o = x.Root("o");
         x.Add(o, "a");
         x.Mark();
         auto owned = o->Detach();
         x.Step();
         x.Mark();
         x.Scene().AddRoot(std::move(owned));
     }),
     {"a:Create", "a:Enable", "--", "a:Disable", "--", "a:Enable"}},
};

TEST_P(LifecycleOrder, Journal) {
    // Braces bind the reference member to this fixture, so the script works on the runtime and
    // journal checked below.
    Api api{*this};
    GetParam().script(api);
    EXPECT_EQ(journal.Take(), GetParam().expected);
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- hooks that change the scene graph while the frame iterates

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    // Made before "o" on purpose: it comes earlier in tree order, which decides where b appears in
    // the second frame.
    auto* other = Root("other");
    AddProbe(Root("o"), "a", [&](Probe& p, const std::string& hook) {
        // The count already includes the current call, so b is added in the first frame only.
        if (hook == "Update" && p.updates == 1) AddProbe(other, "b");
    });
    journal.Take();
    Step();
    // Create and Enable run inside AddProbe, in the middle of a's Update. Start, Update and Late
    // wait for the next frame, although a's Late still follows in this one.
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "a:Update", "b:Create", "b:Enable", "a:Late"}));
    Step();
    // From its second frame on, b runs ahead of a because its object is the earlier root, even
    // though the component was added later.
    EXPECT_EQ(journal.Take(), (Lines{"b:Start", "b:Update", "a:Update", "b:Late", "a:Late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringLateUpdateStartsNextFrame) {
    AddProbe(Root("o"), "a", [&](Probe& p, const std::string& hook) {
        if (hook == "Late" && p.lateUpdates == 1) AddProbe(Root("made"), "b");
    });
    journal.Take();
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "a:Update", "a:Late", "b:Create", "b:Enable"}));
    Step();
    // All Start hooks run before the first Update, so b:Start leads the frame. After that a goes
    // first, as "made" was appended behind "o".
    EXPECT_EQ(journal.Take(), (Lines{"b:Start", "a:Update", "b:Update", "a:Late", "b:Late"}));
}

TEST_F(LifecycleTest, UpdateDestroyingALaterComponentNowSkipsIt) {
    Probe* b = nullptr;
    AddProbe(Root("o"), "a", [&](Probe&, const std::string& hook) {
        // Clears b before destroying it, so a later Update can't destroy the same component twice.
        // The capture is by reference because b is assigned only after this hook is built.
        if (hook == "Update" && b) tw::DestroyImmediate(std::exchange(b, nullptr));
    });
    b = AddProbe(Root("later"), "b");
    journal.Take();
    Step();
    // b has already had its Start, since that phase finished before a's Update. It then gets its
    // two farewell hooks and no Update or Late.
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "b:Start", "a:Update", "b:Disable", "b:Destroy", "a:Late"}));
}

TEST_F(LifecycleTest, UpdateDestroyingItsOwnObjectNow) {
    auto* o = Root("o");
    AddProbe(o, "a", [&](Probe& p, const std::string& hook) {
        // Destroys the object whose hook is running, and with it the sibling b, which is still
        // waiting for its Update.
        if (hook == "Update") tw::DestroyImmediate(p.Owner());
    });
    AddProbe(o, "b");
    AddProbe(Root("later"), "c");
    journal.Take();
    Step();
    // Every component of the object is disabled before the first is destroyed. Neither a nor b
    // gets anything more, yet c on the other root finishes the frame.
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "b:Start", "c:Start", "a:Update", "a:Disable", "b:Disable",
                                     "a:Destroy", "b:Destroy", "c:Update", "c:Late"}));
    // Only "later" remains.
    EXPECT_EQ(ActiveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, UpdateDestroyingItsOwnComponentNow) {
    auto* o = Root("o");
    AddProbe(o, "a", [&](Probe& p, const std::string& hook) {
        // Removes just this component. The object stays, so b next to it must still get its Update
        // and Late.
        if (hook == "Update") tw::DestroyImmediate(&p);
    });
    AddProbe(o, "b");
    journal.Take();
    Step();
    EXPECT_EQ(journal.Take(),
              (Lines{"a:Start", "b:Start", "a:Update", "a:Disable", "a:Destroy", "b:Update", "b:Late"}));
    EXPECT_EQ(o->GetComponents<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, DeferredDestroyFromUpdateKeepsTheFrame) {
    AddProbe(Root("o"), "a", [&](Probe& p, const std::string& hook) {
        if (hook == "Update") tw::Destroy(p.Owner());
    });
    journal.Take();
    Step();
    // Deferred destruction lets the object live to the end of the frame, so Late still comes
    // between Update and Disable.
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "a:Update", "a:Late", "a:Disable", "a:Destroy"}));
}

// A hook of one component destroying its sibling while the object is being destroyed: every
// component is notified exactly once.
class SiblingDuringDestroy : public LifecycleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SiblingDuringDestroy, EachComponentDestroyedOnce) {
    auto* o = Root("o");
    Probe* b = nullptr;
    // Picks the moment of interference. With "Disable", b is destroyed before its own turn to be
    // disabled; with "Destroy", all components have been disabled and b is next in line to be
    // destroyed.
    std::string when = GetParam();
    auto* a = AddProbe(o, "a", [&](Probe&, const std::string& hook) {
        if (hook == when && b) tw::DestroyImmediate(std::exchange(b, nullptr));
    });
    b = AddProbe(o, "b");
    // A handle that turns false once its target is destroyed, so b can be checked without touching
    // the raw pointer, which the hook sets to null.
    tw::Ref<Probe> bRef = b;
    auto* c = AddProbe(o, "c");
    auto* d = AddProbe(o, "d");
    Step();
    tw::DestroyImmediate(o);
    EXPECT_EQ(a->destroys, 1);
    EXPECT_EQ(c->destroys, 1);
    EXPECT_EQ(d->destroys, 1);
    EXPECT_FALSE(bRef);
    int bDestroys = 0;
    // Counted from the journal because b can no longer be asked; each matching line adds one.
    for (auto& l : journal.lines) bDestroys += l == "b:Destroy";
    EXPECT_EQ(bDestroys, 1);
}

INSTANTIATE_TEST_SUITE_P(Hooks, SiblingDuringDestroy, ::testing::Values("Disable", "Destroy"));

TEST_F(LifecycleTest, ChildHookDestroyingASiblingObjectDuringParentDestroy) {
    auto* p = Root("p");
    tw::SceneObject* second = nullptr;
    AddProbe(p->CreateChild("first"), "first", [&](Probe&, const std::string& hook) {
        // Removes a child from the parent's list while the parent's destruction is working through
        // the children. "third" must not be skipped and "second" must not be told twice.
        if (hook == "Disable" && second) tw::DestroyImmediate(std::exchange(second, nullptr));
    });
    second = p->CreateChild("second");
    AddProbe(second, "second");
    auto* third = AddProbe(p->CreateChild("third"), "third");
    journal.Take();
    tw::DestroyImmediate(p);
    EXPECT_EQ(third->destroys, 1);
    Lines got = journal.Take();
    for (const char* tag : {"first", "second", "third"}) {
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string(tag) + ":Disable"), 1) << tag;
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string(tag) + ":Destroy"), 1) << tag;
    }
}

TEST_F(LifecycleTest, DestroyFromInsideOnDestroyNotifiesOnce) {
    auto* o = Root("o");
    auto* a = AddProbe(o, "a", [&](Probe& p, const std::string& hook) {
        // Asks for destruction again from both farewell hooks while it is already under way. The
        // repeated request must neither recurse nor notify a second time.
        if (hook == "Destroy" || hook == "Disable") tw::DestroyImmediate(&p);
    });
    Step();
    tw::DestroyImmediate(a);
    AddProbe(o, "b", [&](Probe& p, const std::string& hook) {
        // The same re-entry one level up: the component asks for its owner, which is itself being
        // destroyed.
        if (hook == "Destroy" || hook == "Disable") tw::DestroyImmediate(p.Owner());
    });
    tw::DestroyImmediate(o);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "a:Destroy"), 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "b:Destroy"), 1);
}

TEST_F(LifecycleTest, CreationHookDeactivatingItsObject) {
    auto* o = Root("o");
    AddProbe(o, "a", [&](Probe& p, const std::string& hook) {
        // Switches the object off between Create and Enable. The rest of the activation must
        // notice, so Enable is held back, and Start and Update with it.
        if (hook == "Create") p.Owner()->SetActive(false);
    });
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"a:Create"}));
    o->SetActive(true);
    Step();
    // Create is not repeated; the component carries on from the Enable it missed.
    EXPECT_EQ(journal.Take(), (Lines{"a:Enable", "a:Start", "a:Update", "a:Late"}));
}

TEST_F(LifecycleTest, EnableHookAddingASiblingDuringActivation) {
    auto* o = Root("o");
    o->SetActive(false);
    AddProbe(o, "a", [&](Probe& p, const std::string& hook) {
        // Only the first Enable finds a single probe, so b is added once. It joins the component
        // list while activation is going through it, and must still get Create and Enable exactly
        // once.
        if (hook == "Enable" && p.Owner()->GetComponents<Probe>().size() == 1) AddProbe(p.Owner(), "b");
    });
    o->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a:Create", "a:Enable", "b:Create", "b:Enable"}));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    QuietErrors();
    AddProbe(Root("o"), "a", [](Probe&, const std::string& hook) {
        // Throws in each of the two frames. b sits on a later root, so its counts show that
        // neither the rest of the Update phase nor the Late phase was cut short.
        if (hook == "Update") throw std::runtime_error("boom");
    });
    auto* b = AddProbe(Root("p"), "b");
    Step(2);
    EXPECT_EQ(b->updates, 2);
    EXPECT_EQ(b->lateUpdates, 2);
    EXPECT_TRUE(log.Has(tw::LogKind::Exception, "boom"));
}

TEST_F(LifecycleTest, ThrowingDestroyHookStillDestroysTheObject) {
    QuietErrors();
    auto* o = Root("o");
    AddProbe(o, "a", [](Probe&, const std::string& hook) {
        if (hook == "Destroy") throw std::runtime_error("bad teardown");
    });
    AddProbe(o, "b");
    tw::Ref<tw::SceneObject> ref = o;
    tw::Destroy(o);
    Step();
    // The exception must not leave a half-destroyed object: the handle is dead, the root is gone
    // from the scene, and b, which comes after the throwing component, is still notified.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ActiveScene().RootCount(), 0u);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "b:Destroy"), 1);
    EXPECT_TRUE(log.Has(tw::LogKind::Exception, "bad teardown"));
}

}  // namespace
