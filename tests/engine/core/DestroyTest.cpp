// Deferred and immediate destruction, handles after destruction, components by type and name.
#include "Support.h"
#include "engine/core/Transform.h"

using namespace twtest;

namespace {

// Derives straight from Component and not from Behaviour, and its name has two qualifiers, which
// the lookups by type and by name rely on.
class Marker : public tw::Component {
public:
    TW_TYPE_NAME("Test.Space.Marker")
};

class DestroyTest : public CoreTest {};

// Writes its label when its memory is released, marked when its object has no parent (with its
// components) left standing.
class Released : public tw::Component {
public:
    TW_TYPE_NAME("Test.Space.Released")
    Released(std::vector<std::string>* out, std::string label) : _out(out), _label(std::move(label)) {}
    ~Released() override {
        // Looks up through the owner during destruction, so it depends on a component being
        // released while its object and that object's parent still exist.
        tw::SceneObject* parent = Owner() ? Owner()->Parent() : nullptr;
        _out->push_back(_label + (parent && !parent->Components().empty() ? "" : " (no parent)"));
    }

private:
    // Not owned; the list has to outlive every component that writes to it.
    std::vector<std::string>* _out;
    std::string _label;
};

// Every kind of handle into a small tree: the object, its components and its child's.
struct Handles {
    // The object and the probe are each held twice, once by their own type and once by a base
    // type, so that handles of both sorts are checked for emptying.
    tw::Ref<tw::SceneObject> object;
    tw::Ref<tw::Object> asObject;
    tw::Ref<tw::Transform> transform;
    tw::Ref<Probe> probe;
    tw::Ref<tw::Component> probeAsComponent;
    tw::Ref<tw::SceneObject> child;
    tw::Ref<Probe> childProbe;

    // Emptiness is asked in three ways: as a condition, by comparison with null and through
    // IsDestroyed. This isn't the opposite of AllSet: if only some handles were emptied, both
    // would be false.
    bool AllEmpty() const {
        return !object && !asObject && !transform && !probe && !probeAsComponent && !child && !childProbe &&
               object == nullptr && object.IsDestroyed() && childProbe.IsDestroyed();
    }
    bool AllSet() const {
        return object && asObject && transform && probe && probeAsComponent && child && childProbe;
    }
};

// The object needs a probe and at least one child, and its first child needs a probe too;
// otherwise AllSet can't hold.
Handles TakeHandles(tw::SceneObject* o) {
    Handles h;
    h.object = o;
    h.asObject = o;
    h.transform = o->GetTransform();
    h.probe = o->GetComponent<Probe>();
    h.probeAsComponent = h.probe;
    h.child = o->Child(0);
    h.childProbe = o->Child(0)->GetComponent<Probe>();
    return h;
}

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesEveryHandle) {
    auto* o = Root("o");
    AddProbe(o, "a");
    AddProbe(o->CreateChild("c"), "c");
    Handles h = TakeHandles(o);
    // A full frame runs first, so the objects are already in normal use when the destruction is
    // requested.
    Step();
    tw::Destroy(o);
    EXPECT_TRUE(h.AllSet());  // still there for the rest of the frame
    EXPECT_EQ(rt.FindObject("o"), o);
    Step();
    EXPECT_TRUE(h.AllEmpty());
    EXPECT_EQ(rt.FindObject("o"), nullptr);
    EXPECT_EQ(ActiveScene().RootCount(), 0u);
    // Each probe got its last notifications; the child went with its parent.
    Lines got = journal.Take();
    // Lines are counted and not compared as a whole list, because the journal also holds what the
    // probes reported during the frames before.
    EXPECT_EQ(std::count(got.begin(), got.end(), "a:Destroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "c:Destroy"), 1);
}

TEST_F(DestroyTest, DestroyImmediateEmptiesEveryHandleNow) {
    auto* o = Root("o");
    AddProbe(o, "a");
    AddProbe(o->CreateChild("c"), "c");
    Handles h = TakeHandles(o);
    tw::DestroyImmediate(o);
    EXPECT_TRUE(h.AllEmpty());
    EXPECT_EQ(ActiveScene().RootCount(), 0u);
    // Casting an emptied handle gives null and doesn't touch the destroyed component.
    EXPECT_EQ(tw::RefCast<Probe>(h.probeAsComponent), nullptr);
    Step();  // memory released at the end of the frame; handles stay empty
    EXPECT_TRUE(h.AllEmpty());
}

TEST_F(DestroyTest, DestroyedChildLeavesItsParent) {
    auto* p = Root("p");
    auto* a = p->CreateChild("a");
    p->CreateChild("b");
    tw::Ref<tw::SceneObject> ra = a;
    tw::Destroy(a);
    // Until the frame ends the parent still counts the child, so code looping over children in the
    // same frame sees both.
    EXPECT_EQ(p->ChildCount(), 2u);
    Step();
    EXPECT_FALSE(ra);
    ASSERT_EQ(p->ChildCount(), 1u);
    EXPECT_EQ(p->Child(0)->Name(), "b");
}

TEST(DestroyWithoutRuntime, DestroyIsImmediate) {
    // The test uses no fixture because a runtime must not exist here: without one there is no end
    // of frame to wait for, so Destroy has to act at once.
    ASSERT_EQ(tw::Runtime::Current(), nullptr);
    // A template outside every scene, built and destroyed with no runtime involved.
    auto t = std::make_unique<tw::SceneObject>("t");
    auto* child = t->CreateChild("c");
    auto* marker = child->AddComponent<Marker>();
    tw::Ref<tw::SceneObject> rc = child;
    tw::Ref<Marker> rm = marker;
    // The component goes first and its object after it, which shows that each can be destroyed
    // alone. The plain pointers are dead afterwards and only the handles may be asked.
    tw::Destroy(marker);
    EXPECT_FALSE(rm);
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    tw::Destroy(child);
    EXPECT_FALSE(rc);
    EXPECT_EQ(t->ChildCount(), 0u);
}

TEST_F(DestroyTest, ComponentDestroyIsDeferredAndItLeavesTheObject) {
    auto* o = Root("o");
    auto* a = AddProbe(o, "a");
    tw::Ref<Probe> ra = a;
    tw::Destroy(a);
    // Lookups still return the component until the step ends, just as the handle does.
    EXPECT_EQ(o->GetComponent<Probe>(), a);
    Step();
    EXPECT_FALSE(ra);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o->Components().size(), 1u);  // the transform
}

TEST_F(DestroyTest, TheTransformCanOnlyGoWithItsObject) {
    QuietErrors();
    auto* o = Root("o");
    tw::Ref<tw::Transform> t = o->GetTransform();
    // The request is refused with an error and changes nothing, because an object can't be without
    // its transform. The handle empties only when the whole object is destroyed below.
    tw::DestroyImmediate(o->GetTransform());
    EXPECT_TRUE(t);
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "Can't destroy the transform of 'o'"));
    tw::DestroyImmediate(o);
    EXPECT_FALSE(t);
}

TEST_F(DestroyTest, UnloadDestroysEveryObjectOfTheScene) {
    auto* o = Root("o");
    AddProbe(o->CreateChild("deep"), "deep");
    tw::Ref<tw::SceneObject> deep = o->Child(0);
    // No step follows: unloading destroys the objects before it returns, even one nested below a
    // root.
    rt.UnloadScene(&ActiveScene());
    EXPECT_FALSE(deep);
    // The first two lines come from adding the probe and the last two from the unload, with
    // Disable ahead of Destroy.
    EXPECT_EQ(journal.Take(), (Lines{"deep:Create", "deep:Enable", "deep:Disable", "deep:Destroy"}));
}

// --- components by type and by name

TEST_F(DestroyTest, ComponentsByTypeAndByExactName) {
    auto* o = Root("o");
    auto* marker = o->AddComponent<Marker>();
    auto* p1 = AddProbe(o, "p1");
    auto* p2 = AddProbe(o, "p2");
    auto* child = o->CreateChild("child");
    auto* deepProbe = AddProbe(child, "deep");
    // Switched off so that the searches through children can be compared with and without inactive
    // objects.
    child->SetActive(false);

    EXPECT_EQ(o->GetComponent<Probe>(), p1);
    EXPECT_EQ(o->GetComponents<Probe>(), (std::vector<Probe*>{p1, p2}));
    // A search by type also accepts derived types. The marker was added earlier but is no
    // Behaviour, so the first probe is the match.
    EXPECT_EQ(o->GetComponent<tw::Behaviour>(), p1);
    EXPECT_EQ(o->GetComponent<tw::Transform>(), o->GetTransform());
    EXPECT_EQ(p1->GetComponent<Marker>(), marker);
    EXPECT_EQ(o->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{p1, p2}));
    EXPECT_EQ(o->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{p1, p2, deepProbe}));
    // The inactive object is the starting point here, and even its own component is skipped unless
    // inactive ones are asked for.
    EXPECT_EQ(child->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<Probe>(true), deepProbe);

    struct NameCase {
        const char* name;
        tw::Component* expected;
    };
    // A name matches either in full or by its last part alone. A part from the middle on, such as
    // Space.Marker, doesn't match, letter case counts, and a base class name finds nothing
    // although the same search by type does.
    const NameCase names[] = {
        {"Test.Space.Marker", marker},
        {"Marker", marker},
        {"Test.Probe", p1},
        {"Probe", p1},
        {"Transform", o->GetTransform()},
        {"Space.Marker", nullptr},
        {"marker", nullptr},
        {"Behaviour", nullptr},
        {"", nullptr},
    };
    for (auto& c : names) EXPECT_EQ(o->GetComponentByName(c.name), c.expected) << c.name;

    tw::DestroyImmediate(p1);
    // With the first probe gone, the next one in order of addition takes its place in both kinds
    // of lookup.
    EXPECT_EQ(o->GetComponent<Probe>(), p2);
    EXPECT_EQ(o->GetComponentByName("Probe"), p2);
    EXPECT_EQ(marker->SimpleName(), "Marker");
}

TEST_F(DestroyTest, ReleasingATreeGoesDeepestFirstWithEachObjectsComponentsAfterItsChildren) {
    // Declared before the tree so that it still exists when the components write to it during
    // release.
    std::vector<std::string> order;
    auto root = std::make_unique<tw::SceneObject>("root");
    root->AddComponent<Released>(&order, "root");
    tw::SceneObject* a = root->CreateChild("a");
    a->AddComponent<Released>(&order, "a");
    tw::SceneObject* a1 = a->CreateChild("a1");
    a1->AddComponent<Released>(&order, "a1");
    a1->CreateChild("a1x")->AddComponent<Released>(&order, "a1x");
    a->CreateChild("a2")->AddComponent<Released>(&order, "a2");
    root->CreateChild("b")->AddComponent<Released>(&order, "b");
    // A chain deep enough that releasing it level by level through nested calls would be costly.
    tw::SceneObject* at = root->Child(1);
    for (int i = 0; i < 5000; ++i) at = at->CreateChild("c");
    // Only the last link of the chain carries a label, so 5000 objects add a single entry.
    at->AddComponent<Released>(&order, "c");
    root.reset();
    // Siblings go in the order they were created: a1x and a1 come before a2, then a itself. The
    // end of the chain follows, then b that holds it. The root is last and is marked because it
    // never had a parent; a mark on another label would mean its parent was taken apart too early.
    EXPECT_EQ(order, (std::vector<std::string>{"a1x", "a1", "a2", "a", "c", "b", "root (no parent)"}));
}

}  // namespace
