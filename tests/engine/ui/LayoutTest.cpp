// Layout groups and the content-size fitter: child rectangles for a table of configurations,
// fitting, changes taken up by the next frame, and authoring in template files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tw::test {
namespace {

// A child's rectangle inside its parent, measured from the parent's top-left corner, y down.
Rect InParent(const RectTransform& parent, const RectTransform& child) {
    // The local rectangle starts at an offset set by the pivot, so its origin is subtracted to
    // measure from the corner. A child put at {7, 9, 50, 40} in the 300 x 200 group comes out at x
    // 7 and y 200 - (9 + 40) = 151. Width and height are taken from world space unchanged, which
    // holds only while nothing is scaled or rotated.
    Rect p = parent.LocalRect();
    Rect r = child.WorldRect();
    Vector3 lowerLeft = parent.InverseTransformPoint({r.x, r.y, 0});
    float x = lowerLeft.x - p.x;
    float top = lowerLeft.y + r.height;
    return {x, p.y + p.height - top, r.width, r.height};
}

class LayoutTest : public UiFixture {
protected:
    LayoutTest() {
        parent = MakeRect(MakeCanvas("Canvas"), "Group", {100, 100, 300, 200});
        parentRect = dynamic_cast<RectTransform*>(parent->GetTransform());
    }
    RectTransform* AddChild(Vector2 size) {
        // The offset (7, 9) is a place no layout case expects, so a child that was not arranged
        // shows up. The name uses the count before the new child is added, starting with Child0.
        auto* c = MakeRect(parent, "Child" + std::to_string(parent->ChildCount()), {7, 9, size.x, size.y});
        return dynamic_cast<RectTransform*>(c->GetTransform());
    }
    std::vector<Rect> ChildRects() const {
        std::vector<Rect> out;
        // Inactive and ignored children are included, so an index here is the child's place in the
        // hierarchy, not in the layout.
        for (auto& c : parent->Children())
            out.push_back(InParent(*parentRect, *dynamic_cast<RectTransform*>(c->GetTransform())));
        return out;
    }
    SceneObject* parent = nullptr;
    RectTransform* parentRect = nullptr;
};

void ExpectRects(const std::vector<Rect>& got, const std::vector<Rect>& want) {
    // A failed size check returns from this function, which keeps the loop from indexing past the
    // shorter list. The tolerance below absorbs rounding in thirds.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].width, want[i].width, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].height, want[i].height, 0.01f) << "child " << i;
    }
}

// One row of the table: how many 50 x 40 children to make, how to configure the group, and where
// the children must end up.
struct LayoutCase {
    const char* name;
    int children;
    // Adds the group (and any layout elements) to the group object of 300 x 200.
    std::function<void(SceneObject& group)> setUp;
    std::vector<Rect> expected;  // x, y from the group's top-left corner, y down; width, height
};

class LayoutCases : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCases, PlaceTheChildren) {
    const LayoutCase& c = GetParam();
    // The children have to exist before setUp runs, because Preferred attaches a layout element to
    // each child it finds. The layout itself happens in the frame afterwards.
    for (int i = 0; i < c.children; ++i) AddChild({50, 40});
    c.setUp(*parent);
    Frame();
    ExpectRects(ChildRects(), c.expected);
}

// Gives each present child the same layout element; children added later get none. Callers pass -1
// for a size that plays no part in their case.
void Preferred(SceneObject& group, float w, float h, float minW = -1) {
    for (auto& c : group.Children()) {
        auto* e = c->AddComponent<LayoutElement>();
        e->preferredWidth = w;
        e->preferredHeight = h;
        e->minWidth = minW;
    }
}

// The height of one cell when three children share the group's 200. Expanding spreads the spare 80
// over the cells, and since sizes are not controlled the children stay 40 high at the top of
// theirs.
const float third = 200.0f / 3;

INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutCases,
    ::testing::Values(
        LayoutCase{"VerticalExpandsCellsKeepsSizes", 3, [](SceneObject& g) { g.AddComponent<VerticalLayoutGroup>(); },
                   {{0, 0, 50, 40}, {0, third, 50, 40}, {0, 2 * third, 50, 40}}},
        LayoutCase{"VerticalPaddedSpacedCentred", 3,
                   [](SceneObject& g) {
                       auto* v = g.AddComponent<VerticalLayoutGroup>();
                       v->childForceExpandWidth = v->childForceExpandHeight = false;
                       v->spacing = 10;
                       // The order is left, right, top, bottom. The column is 3 x 40 + 2 x 10 =
                       // 140 high in the 193 left below the padding, so it starts at 7 + 53 / 2 =
                       // 33.5; across, 5 + (295 - 50) / 2 = 127.5.
                       v->padding = {5, 0, 7, 0};
                       v->childAlignment = TextAlign::MiddleCenter;
                   },
                   {{127.5f, 33.5f, 50, 40}, {127.5f, 83.5f, 50, 40}, {127.5f, 133.5f, 50, 40}}},
        LayoutCase{"HorizontalControlsSizesAndSharesExtraWidth", 3,
                   [](SceneObject& g) {
                       auto* h = g.AddComponent<HorizontalLayoutGroup>();
                       h->childControlWidth = h->childControlHeight = true;
                       h->childForceExpandHeight = false;
                       h->spacing = 10;
                       // The preferred widths and gaps need 200 of 300, and the spare 100 is
                       // shared equally: 60 + 100 / 3 = 280 / 3. Each child starts 10 further on,
                       // at steps of 310 / 3. Height is not expanded, so it stays at the preferred
                       // 30.
                       Preferred(g, 60, 30);
                   },
                   {{0, 0, 280.0f / 3, 30}, {310.0f / 3, 0, 280.0f / 3, 30}, {620.0f / 3, 0, 280.0f / 3, 30}}},
        LayoutCase{"HorizontalShortOfPreferredShrinksTowardsMinimum", 3,
                   [](SceneObject& g) {
                       auto* h = g.AddComponent<HorizontalLayoutGroup>();
                       h->childControlWidth = true;
                       h->childForceExpandWidth = h->childForceExpandHeight = false;
                       h->padding = {0, 200, 0, 0};  // 100 wide: between 3 x 20 and 3 x 60
                       // The width lies a third of the way from the total minimum of 60 to the
                       // total preferred 180, so each child gets 20 + 40 / 3 = 100 / 3. Height is
                       // not controlled and keeps its 40.
                       Preferred(g, 60, -1, 20);
                   },
                   {{0, 0, 100.0f / 3, 40}, {100.0f / 3, 0, 100.0f / 3, 40}, {200.0f / 3, 0, 100.0f / 3, 40}}},
        LayoutCase{"HorizontalReversedFromTheRight", 3,
                   [](SceneObject& g) {
                       auto* h = g.AddComponent<HorizontalLayoutGroup>();
                       h->childForceExpandWidth = h->childForceExpandHeight = false;
                       // Reversing puts the first child last in the row, at the right edge: the
                       // 150 wide block occupies x 150 to 300. Bottom alignment gives y 200 - 40 =
                       // 160.
                       h->reverseArrangement = true;
                       h->childAlignment = TextAlign::BottomRight;
                   },
                   {{250, 160, 50, 40}, {200, 160, 50, 40}, {150, 160, 50, 40}}},
        LayoutCase{"GridFlexibleFillsRowsFromTheTopLeft", 4,
                   [](SceneObject& g) {
                       auto* grid = g.AddComponent<GridLayoutGroup>();
                       // Three cells with two gaps take 260 of the 300, and a fourth would need
                       // 350, so the fourth child opens a second row at 50 + 5 = 55.
                       grid->cellSize = {80, 50};
                       grid->spacing = {10, 5};
                   },
                   {{0, 0, 80, 50}, {90, 0, 80, 50}, {180, 0, 80, 50}, {0, 55, 80, 50}}},
        LayoutCase{"GridTwoColumnsFromTheLowerRight", 4,
                   [](SceneObject& g) {
                       auto* grid = g.AddComponent<GridLayoutGroup>();
                       grid->cellSize = {80, 50};
                       grid->spacing = {10, 5};
                       grid->constraint = GridConstraint::FixedColumnCount;
                       grid->constraintCount = 2;
                       // The corner decides only the filling order within the block. The 170 x 105
                       // block itself stays at the group's upper left, so the first child is at
                       // (90, 55) and not at the group's own lower right.
                       grid->startCorner = GridCorner::LowerRight;
                   },
                   {{90, 55, 80, 50}, {0, 55, 80, 50}, {90, 0, 80, 50}, {0, 0, 80, 50}}},
        LayoutCase{"GridColumnsFirstTwoRowsCentred", 3,
                   [](SceneObject& g) {
                       auto* grid = g.AddComponent<GridLayoutGroup>();
                       grid->cellSize = {80, 50};
                       grid->spacing = {10, 5};
                       grid->startAxis = GridAxis::Vertical;
                       // The count is left at its default, which the expected places show to be
                       // two rows. Three children then make two columns, a block of 170 x 105
                       // centred at ((300 - 170) / 2, (200 - 105) / 2) = (65, 47.5). The third
                       // child starts the second column at 65 + 90 = 155.
                       grid->constraint = GridConstraint::FixedRowCount;
                       grid->childAlignment = TextAlign::MiddleCenter;
                   },
                   {{65, 47.5f, 80, 50}, {65, 102.5f, 80, 50}, {155, 47.5f, 80, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, FitterSizesTheGroupToItsContent) {
    for (int i = 0; i < 7; ++i) AddChild({50, 40});
    auto* grid = parent->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->padding = {4, 4, 2, 2};
    auto* fitter = parent->AddComponent<ContentSizeFitter>();
    // Seven cells in three columns need three rows. The fitted size is padding plus cells plus
    // gaps, 328 x 174, in place of the 300 x 200 the group was made with.
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    Frame();
    Rect r = parentRect->LocalRect();
    EXPECT_FLOAT_EQ(r.width, 8 + 3 * 100 + 2 * 10);
    EXPECT_FLOAT_EQ(r.height, 4 + 3 * 50 + 2 * 10);
    EXPECT_NEAR(ChildRects()[6].y, 2 + 2 * 60, 0.01f);  // the seventh child starts the third row
}

TEST_F(LayoutTest, FitterOnItsOwnTakesTheLayoutElement) {
    auto* e = parent->AddComponent<LayoutElement>();
    e->minHeight = 30;
    e->preferredHeight = 80;
    auto* fitter = parent->AddComponent<ContentSizeFitter>();
    // Only the vertical fit is set, so the width keeps its 300. No layout group is present, so the
    // heights come from the element on the same object.
    fitter->verticalFit = FitMode::MinSize;
    Frame();
    EXPECT_FLOAT_EQ(parentRect->LocalRect().height, 30);
    EXPECT_FLOAT_EQ(parentRect->LocalRect().width, 300);  // unconstrained
    // A mode changed after a finished layout must be picked up too, without adding or removing a
    // component.
    fitter->verticalFit = FitMode::PreferredSize;
    Frame();
    EXPECT_FLOAT_EQ(parentRect->LocalRect().height, 80);
}

TEST_F(LayoutTest, ChangesAreTakenUpByTheNextFrame) {
    auto* v = parent->AddComponent<VerticalLayoutGroup>();
    // Without expansion the children stack tightly, so each y below is the sum of the heights
    // placed before it.
    v->childForceExpandHeight = false;
    AddChild({50, 40});
    auto* hidden = AddChild({50, 40});
    AddChild({50, 40});
    hidden->Owner()->SetActive(false);
    AddChild({50, 40})->Owner()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Frame();
    auto rects = ChildRects();
    EXPECT_NEAR(rects[2].y, 40, 0.01f);  // the inactive child takes no place
    EXPECT_NEAR(rects[3].y, 200 - 9 - 40, 0.01f);  // the ignored one stays where it was put

    hidden->Owner()->SetActive(true);
    // This child has index 4, after the ignored one at 3. With the hidden child back, three
    // heights of 40 come before it, hence 120, and it keeps its own height of 25.
    AddChild({50, 25});
    Frame();
    rects = ChildRects();
    EXPECT_NEAR(rects[1].y, 40, 0.01f);
    EXPECT_NEAR(rects[2].y, 80, 0.01f);
    EXPECT_NEAR(rects[4].y, 120, 0.01f);
    EXPECT_NEAR(rects[4].height, 25, 0.01f);
}

TEST_F(LayoutTest, GroupsAreAuthoredInTemplates) {
    // No frame runs here: the test checks the loaded fields and not a layout. Enumerations are
    // written by name in the template.
    auto list = SceneFile::LoadObject(std::string(R"({
      "name": "List",
      "transform": {"type": "RectTransform", "sizeDelta": {"x": 300, "y": 200}},
      "components": [
        {"type": "GridLayoutGroup", "cellSize": {"x": 40, "y": 30}, "spacing": {"x": 2, "y": 3},
         "startCorner": "LowerLeft", "startAxis": "Vertical", "constraint": "FixedColumnCount",
         "constraintCount": 4, "childAlignment": "MiddleCenter",
         "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "MinSize"},
        {"type": "LayoutElement", "ignoreLayout": true, "flexibleWidth": 2}
      ]})"),
                                      "list.json");
    auto* grid = list->GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize, (Vector2{40, 30}));
    EXPECT_EQ(grid->startCorner, GridCorner::LowerLeft);
    EXPECT_EQ(grid->startAxis, GridAxis::Vertical);
    EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 4);
    EXPECT_EQ(grid->childAlignment, TextAlign::MiddleCenter);
    EXPECT_EQ(grid->padding.bottom, 4);
    EXPECT_EQ(list->GetComponent<ContentSizeFitter>()->verticalFit, FitMode::MinSize);
    EXPECT_FLOAT_EQ(list->GetComponent<LayoutElement>()->flexibleWidth, 2);

    // "Middle" is not a corner, and loading has to fail with ContentError instead of quietly
    // keeping a default.
    EXPECT_THROW(SceneFile::LoadObject(std::string(R"({"name": "Bad", "components": [
                     {"type": "GridLayoutGroup", "startCorner": "Middle"}]})"),
                                       "bad.json"),
                 ContentError);
}

}  // namespace
}  // namespace tw::test
