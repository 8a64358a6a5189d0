/*
 * Exercises the path from anchors, pivot, size delta and anchored position to a rectangle on the
 * screen, and back from plain transform writes to the anchored values. Table-driven suites set up
 * one child, read its world rectangle and compare it with numbers worked out for the 800 x 600
 * screen of the fixture. A second group reads the layout first, changes something in the tree and
 * reads again, so that a stale cached layout shows as a wrong rectangle. The rest covers the
 * canvas scale, both on a live canvas and through the factor calculation alone.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

namespace tw::test {
namespace {

// Compares each component within 0.001, because the rectangles come out of float arithmetic on
// anchors and scales. A failure is reported per component, and the remaining ones are still
// checked.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// One row of the layout table. The initializers are positional, so the five vectors must stay in
// this order: anchors, pivot, position, size. Rectangles are given as lower-left corner, width and
// height, with y growing upwards.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;  // in an 800 x 600 screen-covering parent
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleInsideTheParent) {
    const auto& c = GetParam();
    auto* canvas = MakeCanvas("Canvas");
    auto* rt = canvas->CreateChild("Box")->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // The size is the anchor span times the parent's size plus the size delta. The pivot point
    // sits at the same fraction of the anchor area, moved by the anchored position. For
    // LeftColumnHalfHeight the anchors span 0.25 to 0.75 of 600, so the height is 300 and the
    // bottom edge lies at 150.
    ExpectRect(rt->WorldRect(), c.world);
    // The local rectangle is the same size, placed around the pivot.
    Rect local = rt->LocalRect();
    // The pivot is the origin of local space, so the lower-left corner is minus the pivot times
    // the size. TopBar, with pivot (0.5, 1) and size 800 x 60, gives a corner at (-400, -60).
    ExpectRect(local,
               {-c.pivot.x * c.world.width, -c.pivot.y * c.world.height, c.world.width, c.world.height});
}

// Stretched rows use a negative size delta as a margin: -20 and -40 leave 780 x 560, which the
// central pivot spreads as 10 and 20 on either side. Point-anchored rows have no span, so there
// the size delta is the whole size: TopRightCorner ends 10 short of (800, 600) and starts at (690,
// 540).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"Centered", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        LayoutCase{
            "CenteredMoved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 50}, {380, 255, 100, 50}},
        LayoutCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        LayoutCase{"StretchedShifted", {0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {0, 0}, {5, 0, 800, 600}},
        LayoutCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 540, 800, 60}},
        LayoutCase{
            "LeftColumnHalfHeight", {0, 0.25f}, {0, 0.75f}, {0, .5f}, {0, 0}, {120, 0}, {0, 150, 120, 300}},
        LayoutCase{"PivotAtCornerOfCenter",
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {0, 0},
                   {100, 100},
                   {400, 300, 100, 100}},
        LayoutCase{"PivotAtTopRightOfCenter",
                   {.5f, .5f},
                   {.5f, .5f},
                   {1, 1},
                   {0, 0},
                   {100, 100},
                   {300, 200, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, OffsetsAreTheCornersRelativeToTheAnchorArea) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rt = canvas->CreateChild("Panel")->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // An off-centre pivot shows that the offsets describe the corners and do not depend on where
    // the pivot lies.
    rt->SetPivot({0.25f, 0.5f});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The minimum offset counts from the lower-left anchor corner and the maximum from the
    // upper-right one. The rectangle therefore runs from (10, 20) to (770, 560). The size delta is
    // maximum minus minimum: -30 - 10 = -40 and -40 - 20 = -60.
    ExpectRect(rt->WorldRect(), {10, 20, 760, 540});
    EXPECT_NEAR(rt->SizeDelta().x, -40, 1e-3f);
    EXPECT_NEAR(rt->SizeDelta().y, -60, 1e-3f);
    EXPECT_NEAR(rt->OffsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt->OffsetMax().y, -40, 1e-3f);
    // Offsets of zero stretch exactly over the parent.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    ExpectRect(rt->WorldRect(), {0, 0, 800, 600});
    EXPECT_NEAR(rt->AnchoredPosition().x, 0, 1e-3f);
}

TEST_F(UiFixture, SizeWithCurrentAnchorsAccountsForTheAnchorArea) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rt = canvas->CreateChild("Half")->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    // The requested size is absolute, so the size delta has to absorb the anchor area. That area
    // is 400 x 600 here, which gives 300 - 400 = -100 and 100 - 600 = -500.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, 100);
    EXPECT_NEAR(rt->LocalRect().width, 300, 1e-3f);
    EXPECT_NEAR(rt->LocalRect().height, 100, 1e-3f);
    EXPECT_NEAR(rt->SizeDelta().x, -100, 1e-3f);
    EXPECT_NEAR(rt->SizeDelta().y, -500, 1e-3f);
}

TEST_F(UiFixture, ChildrenFollowTheirAnchorsWhenTheScreenChangesSize) {
    auto* canvas = MakeCanvas("Canvas");
    auto* corner = canvas->CreateChild("Corner")->AddComponent<RectTransform>();
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({50, 50});
    corner->SetAnchoredPosition({-10, -10});
    ExpectRect(corner->WorldRect(), {740, 540, 50, 50});
    Screen::SetSize(1024, 768);
    // No frame runs between the resize and this read, so the read itself must notice the new
    // screen size. The right edge stays 10 px inside the screen: 1024 - 10 - 50 = 964, and 768 -
    // 10 - 50 = 708 vertically.
    ExpectRect(corner->WorldRect(), {964, 708, 50, 50});
    EXPECT_NEAR(corner->AnchoredPosition().x, -10, 1e-3f);
    // Plain transform reads see the new layout as well once any layout read ran.
    EXPECT_NEAR(corner->Position().x, 1014, 1e-3f);
}

TEST_F(UiFixture, MovingThroughTheTransformUpdatesTheAnchoredPosition) {
    auto* canvas = MakeCanvas("Canvas");
    // MakeRect puts anchors and pivot at the parent's lower-left corner. On an unscaled canvas the
    // anchored position then equals the world position in pixels, which makes the numbers below
    // directly comparable.
    auto* rt = MakeRect(canvas, "Box", {100, 100, 50, 50})->GetComponent<RectTransform>();
    ExpectRect(rt->WorldRect(), {100, 100, 50, 50});
    rt->SetPosition({300, 200, 0});  // world = screen pixels
    EXPECT_NEAR(rt->AnchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 200, 1e-3f);
    rt->localPosition = {0, 0, 0};  // the pivot onto the parent's pivot (the screen centre)
    // The local position counts from the parent's pivot but the anchored position from the anchor,
    // here the lower-left corner. Local zero is therefore (400, 300) in anchored terms.
    EXPECT_NEAR(rt->AnchoredPosition().x, 400, 1e-3f);
    ExpectRect(rt->WorldRect(), {400, 300, 50, 50});
    rt->Translate({5, 5, 0});
    ExpectRect(rt->WorldRect(), {405, 305, 50, 50});
}

TEST_F(UiFixture, ReparentingKeepsTheAnchoredLayoutOrTheWorldPlace) {
    auto* canvas = MakeCanvas("Canvas");
    auto* left = MakeRect(canvas, "Left", {0, 0, 400, 600});
    auto* right = MakeRect(canvas, "Right", {400, 0, 400, 600});
    auto* box = MakeRect(left, "Box", {10, 10, 20, 20});
    // With false the anchored values are kept, so the box moves along with its new parent: 400 +
    // 10 = 410.
    box->SetParent(right, false);
    ExpectRect(box->GetComponent<RectTransform>()->WorldRect(), {410, 10, 20, 20});
    // With true the world place is kept and the anchored position is recomputed against the new
    // parent. Left starts at x = 0, so it becomes 410, which is beyond Left's own width of 400.
    box->SetParent(left, true);
    ExpectRect(box->GetComponent<RectTransform>()->WorldRect(), {410, 10, 20, 20});
    EXPECT_NEAR(box->GetComponent<RectTransform>()->AnchoredPosition().x, 410, 1e-3f);
}

// A read caches the layout; whatever changes afterwards, and however it is written, the next read
// of a rectangle below it must show the change.
struct LaterChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
    // what they change through these three objects.
    void (*apply)(SceneObject* canvas, SceneObject* panel, SceneObject* box);
    Rect box;  // world rectangle of the box after the change
};

class LayoutAfterAChange : public UiFixture, public ::testing::WithParamInterface<LaterChange> {};

TEST_P(LayoutAfterAChange, ShowsInTheNextRead) {
    auto* canvas = MakeCanvas("Canvas");
    // Added before the first read so that the scaler cases change an existing component. With its
    // initial settings the factor is 1, as the first expected rectangle shows.
    canvas->AddComponent<CanvasScaler>();
    auto* panel = canvas->CreateChild("Panel");
    auto* p = panel->AddComponent<RectTransform>();
    p->SetAnchorMin({0, 0});
    p->SetAnchorMax({1, 1});
    p->SetSizeDelta({0, 0});
    auto* box = panel->CreateChild("Box");
    auto* b = box->AddComponent<RectTransform>();
    b->SetAnchorMin({1, 1});
    b->SetAnchorMax({1, 1});
    b->SetPivot({1, 1});
    b->SetSizeDelta({50, 50});
    b->SetAnchoredPosition({-10, -10});
    // Made before the first read: moving the box there changes nothing else in the tree.
    MakeRect(canvas, "Other", {0, 0, 200, 100});
    // This read is what fills the cache, so it has to come before the change. Without it the
    // second read would compute everything afresh and prove nothing.
    ExpectRect(b->WorldRect(), {740, 540, 50, 50});
    GetParam().apply(canvas, panel, box);
    ExpectRect(b->WorldRect(), GetParam().box);
}

// Writes the fields named in the JSON through the type registry rather than through the setters,
// the way file data arrives. Fields that the JSON leaves out keep their values, which the expected
// rectangles rely on.
void LoadInto(SceneObject* o, const char* json) {
    RefContext ctx;
    TypeRegistry::Instance().LoadFields(*o->GetComponent<RectTransform>(), Json::parse(json), ctx, "/o");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutAfterAChange,
    ::testing::Values(
        LaterChange{"ParentSizeBySetter",
                    [](SceneObject*, SceneObject* panel, SceneObject*) {
                        // The panel shrinks to 700 x 500 about the screen centre, so its
                        // upper-right corner moves to (750, 550) and the box starts at 750 - 10 -
                        // 50 = 690 and 550 - 10 - 50 = 490.
                        panel->GetComponent<RectTransform>()->SetSizeDelta({-100, -100});
                    },
                    {690, 490, 50, 50}},
        LaterChange{"ParentSizeFromAFile",
                    [](SceneObject*, SceneObject* panel, SceneObject*) {
                        LoadInto(panel, R"({"sizeDelta": {"x": -100, "y": -100}})");
                    },
                    {690, 490, 50, 50}},
        LaterChange{"OwnPlaceFromAFile",
                    [](SceneObject*, SceneObject*, SceneObject* box) {
                        LoadInto(box, R"({"anchoredPosition": {"x": -20, "y": -30}})");
                    },
                    {730, 520, 50, 50}},
        LaterChange{"ScalerFieldWritten",
                    [](SceneObject* canvas, SceneObject*, SceneObject*) {
                        // A direct field write with no setter to announce it. Size and margin both
                        // double, giving 800 - 20 - 100 = 680.
                        canvas->GetComponent<CanvasScaler>()->scaleFactor = 2;
                    },
                    {680, 480, 100, 100}},
        LaterChange{"ScalerDisabled",
                    [](SceneObject* canvas, SceneObject*, SceneObject*) {
                        // The canvas's own factor takes over.
                        canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
                        // At half scale the box is 25 px wide with a margin of 5, so it starts at
                        // 800 - 5 - 25 = 770.
                        canvas->GetComponent<Canvas>()->scaleFactor = 0.5f;
                    },
                    {770, 570, 25, 25}},
        LaterChange{"MovedUnderAnotherParent",
                    [](SceneObject* canvas, SceneObject*, SceneObject* box) {
                        // Other covers 200 x 100 from the screen corner, so the kept anchors and
                        // offsets put the box at 200 - 10 - 50 = 140 and 100 - 10 - 50 = 40.
                        box->SetParent(canvas->Find("Other"), false);
                    },
                    {140, 40, 50, 50}},
        LaterChange{"DetachedAndAddedUnderAnotherParent",
                    [](SceneObject* canvas, SceneObject*, SceneObject* box) {
                        // Taking the box out and adding it elsewhere must end in the same layout
                        // as SetParent with false.
                        canvas->Find("Other")->AddChild(box->Detach());
                    },
                    {140, 40, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// An object has one transform, and a lookup by the base type finds the derived one. The count of 1
// shows that the plain transform is gone rather than kept beside the new one.
TEST_F(UiFixture, AddingARectTransformReplacesThePlainTransform) {
    auto* o = rt.ActiveScene().CreateObject("O");
    auto* r = o->AddComponent<RectTransform>();
    EXPECT_EQ(o->GetTransform(), r);
    EXPECT_EQ(o->GetComponent<Transform>(), r);
    EXPECT_EQ(o->GetComponents<Transform>().size(), 1u);
}

TEST_F(UiFixture, RootCanvasCoversTheScreenAtItsScale) {
    Screen::SetSize(1600, 1200);
    auto* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    auto* root = canvas->GetComponent<RectTransform>();
    // 1600 x 1200 over a reference of 800 x 600 gives a factor of 2. The root's local rectangle is
    // in reference units around its central pivot, while its world rectangle is in screen pixels.
    ExpectRect(root->LocalRect(), {-400, -300, 800, 600});
    ExpectRect(root->WorldRect(), {0, 0, 1600, 1200});
    // A child laid out in reference pixels lands scaled on the screen.
    auto* box = MakeRect(canvas, "Box", {100, 50, 200, 100});
    ExpectRect(box->GetComponent<RectTransform>()->WorldRect(), {200, 100, 400, 200});
    EXPECT_TRUE(box->GetComponent<RectTransform>()->ContainsScreenPoint({250, 150}));
    // Points are tested in screen pixels: x = 150 lies left of the scaled box, which starts at
    // 200.
    EXPECT_FALSE(box->GetComponent<RectTransform>()->ContainsScreenPoint({150, 150}));
}

struct ScaleCase {
    const char* name;
    ScreenMatchMode mode;
    // Weight between the two ratios: 0 follows the width, 1 the height. The Expand and Shrink rows
    // leave it at 0.
    float match;
    Vector2 screen;
    float factor;
};

class ScalerFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScalerFactor, DerivesTheFactorFromTheScreen) {
    const auto& c = GetParam();
    // The scaler stands alone, without an owner or a runtime, because the factor depends only on
    // its settings and the size passed in.
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {800, 600};
    s.screenMatchMode = c.mode;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.factor, 1e-4f);
}

// MatchHalfway has ratios 1600 / 800 = 2 and 300 / 600 = 0.5, and their geometric mean is 1, where
// a plain average would give 1.25. At 1600 x 900 the ratios are 2 and 1.5: Expand takes the
// smaller, Shrink the larger. An empty screen yields 1, not a factor of zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerFactor,
    ::testing::Values(ScaleCase{"MatchWidth", ScreenMatchMode::MatchWidthOrHeight, 0, {1600, 600}, 2},
                      ScaleCase{"MatchHeight", ScreenMatchMode::MatchWidthOrHeight, 1, {1600, 600}, 1},
                      ScaleCase{
                          "MatchHalfway", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1600, 1200 / 4}, 1},
                      ScaleCase{"Expand", ScreenMatchMode::Expand, 0, {1600, 900}, 1.5f},
                      ScaleCase{"Shrink", ScreenMatchMode::Shrink, 0, {1600, 900}, 2},
                      ScaleCase{"ZeroScreen", ScreenMatchMode::Expand, 0, {0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
