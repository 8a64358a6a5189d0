// World placement through parents, re-parenting, child lookup and sibling order.
#include <cmath>

#include "Support.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"

using namespace twtest;
using tw::Quaternion;
using tw::Vector3;

namespace {

// Checks placement arithmetic and tree operations on small hierarchies. The placement tests share
// the parent built by MakeParent, under which a child at local (1, 0, 0) lands at world (10, 0,
// -2), a point that recurs in their expectations. Vectors are compared through Near because
// rotations bring rounding, while tree shape is compared exactly, by pointer, count or name.
class TransformTest : public CoreTest {};

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    // Points less than 0.0001 apart count as equal; otherwise the failure message shows both
    // vectors.
    if ((a - b).Length() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// A parent at (10, 0, 0), turned 90 degrees about y and scaled by 2.
tw::SceneObject* MakeParent(tw::SceneObject* p) {
    auto* t = p->GetTransform();
    t->localPosition = {10, 0, 0};
    t->localRotation = Quaternion::Euler(0, 90, 0);
    t->localScale = {2, 2, 2};
    return p;
}

TEST_F(TransformTest, WorldPlacementThroughParents) {
    auto* p = MakeParent(Root("p"));
    auto* c = p->CreateChild("c");
    c->GetTransform()->localPosition = {1, 0, 0};
    auto* g = c->CreateChild("g");
    g->GetTransform()->localPosition = {0, 0, 1};

    // Turning +x by 90 degrees about y gives -z; scale 2 doubles it.
    EXPECT_TRUE(Near(c->GetTransform()->Position(), {10, 0, -2}));
    // The same turn takes +z to +x, so g's offset becomes (2, 0, 0) after scaling and is added to
    // c's (10, 0, -2).
    EXPECT_TRUE(Near(g->GetTransform()->Position(), {12, 0, -2}));
    // Both c and g have a local scale of 1, so the parent's 2 comes through unchanged.
    EXPECT_TRUE(Near(g->GetTransform()->LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(g->GetTransform()->EulerAngles(), {0, 90, 0}));

    // Takes a world position, so the local one has to be worked out back through the turned and
    // scaled parent.
    g->GetTransform()->SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(g->GetTransform()->Position(), {0, 5, 0}));
    EXPECT_TRUE(Near(p->GetTransform()->InverseTransformPoint(p->GetTransform()->TransformPoint({1, 2, 3})),
                     {1, 2, 3}));
    // An identity world rotation under a parent turned by 90 degrees needs a local rotation that
    // cancels the turn.
    g->GetTransform()->SetRotation(Quaternion::Identity());
    EXPECT_TRUE(Near(g->GetTransform()->EulerAngles(), {0, 0, 0}));
}

struct ReparentCase {
    const char* name;
    // Handed to SetParent: true recomputes the local values so the object stays put in the world,
    // false leaves them as they are.
    bool keepWorld;
    Vector3 local;  // of the moved object afterwards
    Vector3 world;
    Vector3 scale;  // local scale afterwards
};

class Reparent : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, PlacementAfterwards) {
    auto* p = MakeParent(Root("p"));
    auto* o = Root("o");
    // This is where a child of p at local (1, 0, 0) would be, which makes the expected local
    // position easy to read when the world placement is kept.
    o->GetTransform()->localPosition = {10, 0, -2};
    o->GetTransform()->localScale = {4, 4, 4};
    o->SetParent(p, GetParam().keepWorld);
    EXPECT_EQ(o->Parent(), p);
    // The moved object leaves the scene's root list, so p is the one root left.
    EXPECT_EQ(ActiveScene().RootCount(), 1u);
    EXPECT_TRUE(Near(o->GetTransform()->localPosition, GetParam().local));
    EXPECT_TRUE(Near(o->GetTransform()->Position(), GetParam().world));
    EXPECT_TRUE(Near(o->GetTransform()->localScale, GetParam().scale));
}

// Keeping the world placement gives a local scale of 4 / 2 = 2. Keeping the local one doubles (10,
// 0, -2) to (20, 0, -4), turns it to (-4, 0, -20) and adds the parent's (10, 0, 0), which gives
// (6, 0, -20).
INSTANTIATE_TEST_SUITE_P(Cases, Reparent,
                         ::testing::Values(ReparentCase{"KeepWorld", true, {1, 0, 0}, {10, 0, -2}, {2, 2, 2}},
                                           ReparentCase{
                                               "KeepLocal", false, {10, 0, -2}, {6, 0, -20}, {4, 4, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, BackToTheRootKeepsWorldPlacement) {
    auto* p = MakeParent(Root("p"));
    auto* c = p->CreateChild("c");
    c->GetTransform()->localPosition = {1, 0, 0};
    // A null parent makes the object a root of the scene. Without a second argument the world
    // placement is kept, so the parent's offset, turn and scale end up in the local values.
    c->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(ActiveScene().RootCount(), 2u);
    EXPECT_TRUE(Near(c->GetTransform()->localPosition, {10, 0, -2}));
    EXPECT_TRUE(Near(c->GetTransform()->localScale, {2, 2, 2}));
}

TEST_F(TransformTest, AnObjectCantBecomeItsOwnAncestor) {
    QuietErrors();
    auto* p = Root("p");
    auto* c = p->CreateChild("c");
    // The request is refused with a logged error, and the tree stays as it was.
    p->SetParent(c);
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), p);
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "its own ancestor"));
}

TEST_F(TransformTest, ChildLookupByNameAndPath) {
    auto* root = Root("root");
    auto* panel = root->CreateChild("Panel");
    auto* button = panel->CreateChild("Button");
    panel->CreateChild("Button");  // a second one of the same name: the first wins
    auto* label = button->CreateChild("Label");

    struct Case {
        const char* path;
        tw::SceneObject* expected;
    };
    // Each path part is matched against direct children, so "Button" isn't found from the root two
    // levels up. An empty path finds nothing, and a doubled slash counts as one.
    const Case cases[] = {
        {"Panel", panel},          {"Panel/Button", button},   {"Panel/Button/Label", label},
        {"Button", nullptr},       {"Panel/Missing", nullptr}, {"", nullptr},
        {"Panel//Button", button},
    };
    for (auto& c : cases) {
        EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
        auto* t = root->GetTransform()->Find(c.path);
        // The transform's lookup returns null on a miss, so the owner is read only after a check.
        EXPECT_EQ(t ? t->Owner() : nullptr, c.expected) << c.path;
    }
    EXPECT_EQ(label->Path(), "root/Panel/Button/Label");
    EXPECT_TRUE(label->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(label));
}

TEST_F(TransformTest, SiblingOrder) {
    auto* p = Root("p");
    for (const char* n : {"a", "b", "c", "d"}) p->CreateChild(n);
    auto names = [&] {
        std::string s;
        for (size_t i = 0; i < p->ChildCount(); ++i) s += p->Child(i)->Name();
        return s;
    };
    EXPECT_EQ(names(), "abcd");
    // The index is the place after the move: taking d out leaves "abc", and putting it in at 1
    // gives "adbc".
    p->Find("d")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "adbc");
    p->Find("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "dbca");
    p->Find("c")->SetAsFirstSibling();
    EXPECT_EQ(names(), "cdba");
    // An index past the end is clamped, so b becomes the last sibling.
    p->Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "cdab");
    EXPECT_EQ(p->Find("a")->SiblingIndex(), 2);
    EXPECT_EQ(p->GetTransform()->GetChild(3)->Owner()->Name(), "b");

    // Roots of a scene are siblings too.
    auto* q = Root("q");
    // q was created after p, so it is first in the root list only because of this call.
    q->SetAsFirstSibling();
    EXPECT_EQ(ActiveScene().Roots()[0].get(), q);
}

TEST_F(TransformTest, InstantiateInWorldSpaceKeepsTheOriginalsWorldPlacement) {
    auto* p = MakeParent(Root("p"));
    auto* original = p->CreateChild("item");
    original->GetTransform()->localPosition = {1, 0, 0};
    auto* holder = Root("holder");
    holder->GetTransform()->localPosition = {0, 3, 0};

    // With true the copy stays at the original's world placement. Its new parent is unscaled, so
    // the inherited scale of 2 has to move into the copy's own local scale.
    auto* world = tw::Instantiate(*original, holder, true);
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(Near(world->GetTransform()->Position(), {10, 0, -2}));
    EXPECT_TRUE(Near(world->GetTransform()->LossyScale(), {2, 2, 2}));
    auto* local = tw::Instantiate(*original, holder, false);
    ASSERT_NE(local, nullptr);
    // With false the local position (1, 0, 0) is kept and added to the holder's (0, 3, 0); the
    // original parent's turn and scale no longer apply.
    EXPECT_TRUE(Near(local->GetTransform()->Position(), {1, 3, 0}));
}

}  // namespace
