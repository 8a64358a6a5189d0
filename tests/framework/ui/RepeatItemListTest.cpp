// Repeat item lists: node naming and spare reuse, grid positions, the scrolled window of clones,
// and the errors of a list set up wrongly.
#include "framework/ui/SortRepeatItemList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiTypes.h"
#include "framework/ui/UiFrameworkTypes.h"
#include "tests/support/ErrorCapture.h"

namespace {

using M_Component::FillDirection;
using M_Component::FillPoint;
using M_Component::RepeatItemList;
using M_Component::SortRepeatItemList;
using ::testing::HasSubstr;

// Creates a child with anchors and pivot at the parent's top left corner. Positions then count
// from that corner with y upwards, so rows further down have a negative y.
tw::RectTransform* Rect(tw::SceneObject* parent, const std::string& name, tw::Vector2 size) {
    auto* r = parent->CreateChild(name)->AddComponent<tw::RectTransform>();
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta(size);
    return r;
}

// A canvas with a 500 x 500 scroll view whose content is the list's container, and a template
// item of 100 x 50 in it.
class RepeatItemListTest : public ::testing::Test {
protected:
    RepeatItemListTest() {
        // A fixed screen size keeps the canvas the same in each test; the destructor resets it
        // because it is global.
        tw::Screen::SetSize(800, 600);
        tw::RegisterUiTypes();
        RegisterUiFrameworkTypes();
        auto* canvas = rt.ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<tw::RectTransform>();
        canvas->AddComponent<tw::Canvas>();
        view = Rect(canvas, "View", {500, 500});
        content = Rect(view->Owner(), "Content", {500, 500});
        item = Rect(content->Owner(), "Item", {100, 50});
        scroll = view->Owner()->AddComponent<tw::ScrollRect>();
        scroll->content = tw::Ref<tw::RectTransform>(content);
        scroll->viewport = tw::Ref<tw::RectTransform>(view);
        scroll->movementType = tw::MovementType::Unrestricted;  // tests place the content by hand
        // With inertia the content could drift on after ScrollTo, and the expected window starts
        // would no longer hold.
        scroll->inertia = false;
    }
    ~RepeatItemListTest() override { tw::Screen::Reset(); }

    // Adds a list of the given type to the content with the item as its template, and records each
    // handler call as a pair of node id and data number. DoInit is left to the caller, so that
    // settings can be made first.
    template <class L>
    L* MakeList() {
        auto* list = content->Owner()->AddComponent<L>();
        list->childNode = tw::Ref<tw::SceneObject>(item->Owner());
        list->SetUpdateItemDataHandler([this](int node, int data) { calls.emplace_back(node, data); });
        return list;
    }
    // Makes a vertically scrolled list. Count, scroll view and viewport are set before DoInit,
    // which needs them to work out how many clones fill the view.
    SortRepeatItemList* MakeScrolledList(int fixedCount, float viewHeight) {
        view->SetSizeDelta({500, viewHeight});
        auto* list = MakeList<SortRepeatItemList>();
        list->fixedCount = fixedCount;
        list->slidable = true;
        list->scrollRect = tw::Ref<tw::ScrollRect>(scroll);
        list->viewport = tw::Ref<tw::RectTransform>(view);
        list->DoInit();
        rt.Step(1.0f / 60);  // the scroll view takes the place it reports changes against
        return list;
    }
    // Scrolls the content to an offset along y; the scroll view reports it at the frame's end.
    void ScrollTo(float y) {
        // A positive y moves the content up and so brings later rows into view.
        content->SetAnchoredPosition({0, y});
        rt.Step(1.0f / 60);
    }
    // Includes the template, which is the first child of the content.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : content->Owner()->Children()) out.push_back(c->Name());
        return out;
    }
    // Gives the zero-based data index of each shown node, in the order of ShowingNodes().
    std::vector<int> ShownData(const RepeatItemList& list) const {
        std::vector<int> out;
        for (int id : list.ShowingNodes())
            out.push_back(list.GetNodeObj(id)->GetComponent<M_Component::RepeatItem>()->GetDataIdx());
        return out;
    }

    twtest::ErrorCapture errors;
    tw::Runtime rt;
    tw::RectTransform *view = nullptr, *content = nullptr, *item = nullptr;
    tw::ScrollRect* scroll = nullptr;
    std::vector<std::pair<int, int>> calls;
};

// Follows nodes from creation to the spare queue, back into use and to removal. A node keeps its
// id throughout, while its name and data index change with its use.
TEST_F(RepeatItemListTest, NodesAreNamedAndSpareNodesReusedFirstInFirstOut) {
    auto* list = MakeList<RepeatItemList>();
    list->DoInit();
    list->SetNodeItemCount(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "item0_0", "item1_1", "item2_2"}));
    // The handler is told the data number counted from 1, whereas the name ends in the index
    // counted from 0: node 0 is "item0_0" and receives 1.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));

    list->SetNodeItemCount(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "item0_0", "unuse1", "unuse2"}));
    EXPECT_FALSE(list->GetNodeObj(1)->ActiveSelf());
    EXPECT_EQ(list->SpareNodes(), (std::deque<int>{2, 1}));  // hidden from the last one down

    calls.clear();
    list->SetNodeItemCount(2);
    EXPECT_EQ(list->ShowingNodes(), (std::vector<int>{0, 2}));  // node 2 came back first
    // Node id first, then data index: clone 2 now shows index 1.
    EXPECT_EQ(list->GetNodeObj(2)->Name(), "item2_1");
    EXPECT_TRUE(list->GetNodeObj(2)->ActiveSelf());
    // Node 0 was already showing and is updated as well, not just the node that came back.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}}));

    // With false the node is hidden and queued as a spare; with true it is removed for good, and
    // GetNodeObj then returns null for its id.
    list->RemoveNodeItemByNodeIdx(0, false);
    list->RemoveNodeItemByNodeIdx(0, false);  // already spare: not listed twice
    list->RemoveNodeItemByNodeIdx(2, true);
    list->RemoveNodeItemByNodeIdx(99, true);  // unknown: nothing
    EXPECT_TRUE(list->ShowingNodes().empty());
    // Node 1 was spare already and node 0 joins behind it; node 2 was removed and is not queued.
    EXPECT_EQ(list->SpareNodes(), (std::deque<int>{1, 0}));
    EXPECT_EQ(list->CloneCount(), 2u);
    EXPECT_EQ(list->GetNodeObj(2), nullptr);

    list->ClearNodeItem(true);
    // The frame lets the cleared clones leave the container before the names are compared.
    rt.Step(1.0f / 60);
    list->SetNodeItemCount(2);
    EXPECT_EQ(list->ShowingNodes(), (std::vector<int>{3, 4}));  // the counter goes on
    EXPECT_EQ(Names(), (std::vector<std::string>{"Item", "item3_0", "item4_1"}));
    EXPECT_FALSE(item->Owner()->ActiveSelf());  // the template is hidden on the first frame
    EXPECT_TRUE(errors.lines.empty());
}

// The data field is the zero-based index of the item whose anchored position is checked.
struct PositionCase {
    FillDirection direction;
    FillPoint point;
    int data;
    tw::Vector2 expected;
};

class GridPositions : public RepeatItemListTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(GridPositions, FollowTheFillPointAndDirection) {
    const PositionCase& c = GetParam();
    auto* list = MakeList<SortRepeatItemList>();
    // Three items to a line and a gap of 10 make each cell 110 x 60 for the 100 x 50 item.
    list->fixedCount = 3;
    list->itemSpaceX = list->itemSpaceY = 10;
    list->fillDirection = c.direction;
    list->fillPoint = c.point;
    list->DoInit();
    // One more than the index, so that the last node shown is the one with that index.
    list->SetNodeItemCount(c.data + 1);
    auto* node = list->GetNodeObj(list->ShowingNodes().back());
    EXPECT_EQ(dynamic_cast<tw::RectTransform*>(node->GetTransform())->AnchoredPosition(), c.expected);
}

// Vertical filling puts three items in a row: index 4 is column 1, row 1, at (110, -60) from the
// top left, with both signs turned from the bottom right. Horizontal filling puts three in a
// column: index 5 is column 1, row 2, at (110, 120) from the bottom left.
INSTANTIATE_TEST_SUITE_P(Cases, GridPositions,
                         ::testing::Values(PositionCase{FillDirection::Vertical, FillPoint::TopLeft, 4, {110, -60}},
                                           PositionCase{FillDirection::Vertical, FillPoint::BottomRight, 4, {-110, 60}},
                                           PositionCase{FillDirection::Vertical, FillPoint::TopRight, 5, {-220, -60}},
                                           PositionCase{FillDirection::Horizontal, FillPoint::BottomLeft, 5, {110, 120}},
                                           PositionCase{FillDirection::Horizontal, FillPoint::TopLeft, 5, {110, -120}}));

// Shows a thousand items with at most 12 clones, by giving the same nodes new data as the content
// moves.
TEST_F(RepeatItemListTest, AScrolledWindowKeepsOnlyEnoughClones) {
    auto* list = MakeScrolledList(1, 500);
    // A view of 500 holds ten rows of 50, and one more row covers a partly scrolled edge: 11 with
    // one item per row.
    EXPECT_EQ(list->LoopCount(), 11);
    EXPECT_FALSE(scroll->horizontal);
    list->SetNodeItemCount(1000);
    EXPECT_EQ(list->CloneCount(), 11u);
    EXPECT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls.back(), (std::pair<int, int>{10, 11}));
    EXPECT_FLOAT_EQ(content->LocalRect().height, 50 + 10 * 50 + 10);  // up to the last shown one

    calls.clear();
    ScrollTo(120);  // two rows up: the window starts at data index 2
    EXPECT_EQ(list->FirstDataIdx(), 2);
    // The window now runs from index 2 to 13, which is one item more than at the top, so one clone
    // is added.
    EXPECT_EQ(list->CloneCount(), 12u);
    EXPECT_EQ(ShownData(*list), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Node 0 showed index 0 before and is now given index 2, which the handler receives as 3.
    EXPECT_EQ(calls.front(), (std::pair<int, int>{0, 3}));

    // Steps of 370 are shorter than the view, so successive windows overlap and nodes are reused
    // many times over.
    for (float y = 120; y < 49000; y += 370) ScrollTo(y);
    ScrollTo(49700);  // the end: data index 994 on
    EXPECT_EQ(list->FirstDataIdx(), 994);
    // 49700 / 50 = 994, and only six items are left from there, so the window is shorter than
    // usual.
    EXPECT_EQ(ShownData(*list), (std::vector<int>{994, 995, 996, 997, 998, 999}));
    EXPECT_LE(list->CloneCount(), 12u);
    auto* last = list->GetNodeObj(list->ShowingNodes().back());
    EXPECT_EQ(last->Name(), "item" + std::to_string(list->ShowingNodes().back()) + "_999");
    // Index 999 lies 999 * 50 = 49950 below the top.
    EXPECT_EQ(dynamic_cast<tw::RectTransform*>(last->GetTransform())->AnchoredPosition(), (tw::Vector2{0, -49950}));

    ScrollTo(-300);  // above the top: the start would be negative, the window stays
    EXPECT_EQ(list->FirstDataIdx(), 994);

    // The second argument moves the content back to its start, and the window returns to index 0
    // with it.
    list->SetNodeItemCount(1000, true);
    EXPECT_EQ(content->AnchoredPosition(), (tw::Vector2{0, 0}));
    EXPECT_EQ(list->FirstDataIdx(), 0);
    EXPECT_EQ(ShownData(*list).front(), 0);
    EXPECT_TRUE(errors.lines.empty());
}

// When the count drops, the window start moves back so that the view stays filled instead of
// showing the few items after the old start.
TEST_F(RepeatItemListTest, AShrinkingCountPullsTheWindowBack) {
    auto* list = MakeScrolledList(3, 150);
    // Three rows of 50 fit in 150, and one more makes four; with three items per row that is 12.
    EXPECT_EQ(list->LoopCount(), 12);
    list->SetNodeItemCount(40);
    ScrollTo(400);
    // 400 / 50 = 8 rows scrolled past, times three items, gives 24.
    EXPECT_EQ(list->FirstDataIdx(), 24);
    list->SetNodeItemCount(25);
    // 25 items take nine rows. The window spans four, so it can start no later than row 5, which
    // is index 15.
    EXPECT_EQ(list->FirstDataIdx(), 15);
    EXPECT_EQ(ShownData(*list), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

// Goes through the set-up faults one by one. DoInit reports a fault and may be called again on the
// same list once the setting is corrected.
TEST_F(RepeatItemListTest, SetUpErrorsAreReportedAndTheListStaysUnprepared) {
    auto* list = content->Owner()->AddComponent<RepeatItemList>();
    list->DoInit();
    // A list that is not prepared refuses the count with a second error and makes no nodes.
    list->SetNodeItemCount(2);
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_THAT(errors.lines[0], HasSubstr("注意，子节点 不能为空！！"));
    EXPECT_THAT(errors.lines[1], HasSubstr("DoInit has not prepared the list"));

    errors.lines.clear();
    auto* grid = MakeList<SortRepeatItemList>();
    grid->fixedCount = 0;
    grid->DoInit();
    grid->SetNodeItemCount(5);
    EXPECT_FALSE(grid->IsPrepared());
    EXPECT_EQ(grid->CloneCount(), 0u);
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_THAT(errors.lines[0], HasSubstr("fixedCount must be 1 or more, got 0"));

    errors.lines.clear();
    grid->fixedCount = 1;
    grid->slidable = true;
    grid->DoInit();
    EXPECT_THAT(errors.lines.at(0), HasSubstr("注意！可滑动列表需要设置ScrollRect！！位置Content："));
    // Only the scroll view is supplied, so the next DoInit gets past that check and reports the
    // missing viewport. The earlier line is still in the list, hence index 1 below.
    grid->scrollRect = tw::Ref<tw::ScrollRect>(scroll);
    grid->DoInit();
    EXPECT_THAT(errors.lines.at(1), HasSubstr("注意！可复用Item列表需要设置Viewport！！位置Content："));
    // There is no viewport to measure here, and the count is 100 instead of one derived from rows.
    EXPECT_EQ(grid->LoopCount(), 100);

    errors.lines.clear();
    grid->childNode.Reset();  // the template goes after the list was prepared
    grid->AddNodeItem2Last(0);
    EXPECT_THAT(errors.lines.back(), HasSubstr("请注意，模板节点不能为空！！"));
    EXPECT_TRUE(grid->ShowingNodes().empty());
}

// DoInit removes the layout group, which would otherwise place the children itself and override
// the positions the list computes.
TEST_F(RepeatItemListTest, AutomaticLayoutIsTakenOffTheContainer) {
    content->Owner()->AddComponent<tw::GridLayoutGroup>();
    auto* list = MakeList<SortRepeatItemList>();
    list->DoInit();
    // Checked without stepping a frame: the group must be gone when DoInit returns.
    EXPECT_EQ(content->Owner()->GetComponent<tw::GridLayoutGroup>(), nullptr);
    // The sizes are taken from the template item, 100 wide, and from the container, 500 high.
    EXPECT_FLOAT_EQ(list->childNodeSizeWidth, 100);
    EXPECT_FLOAT_EQ(list->parentNodeSizeHeight, 500);
}

}  // namespace
