/*
 * Lays clones out on a computed grid and shows only a window of the data, which moves with
 * scrolling. DoInit measures the template and container, removes automatic layout and settles
 * _loopCount, the window's size in items. SetNodeItemCount then chooses _firstDataIdx and fills
 * the nodes, and a scroll event recalculates _firstDataIdx from the container's position and
 * refills them. Both put data index _firstDataIdx + i into entry i of _showingList, which
 * positioning and container size rely on.
 */
#include "framework/ui/SortRepeatItemList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "framework/core/Log.h"

namespace M_Component {

namespace {
tw::Vector2 AnchorOf(FillPoint p) {
    switch (p) {
        case FillPoint::TopLeft:
            return {0, 1};
        case FillPoint::TopRight:
            return {1, 1};
        case FillPoint::BottomLeft:
            return {0, 0};
        case FillPoint::BottomRight:
            return {1, 0};
    }
    return {0, 1};
}

void SetAnchors(tw::RectTransform* r, tw::Vector2 a) {
    if (!r) return;
    // One corner serves as both anchors and the pivot, so positions count from that corner.
    r->SetAnchorMin(a);
    r->SetAnchorMax(a);
    r->SetPivot(a);
}

std::string WithPlace(std::string message, const std::string& place) {
    if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, place);
    return message;
}

template <class T>
void RemoveAll(tw::SceneObject* obj) {
    for (T* c : obj->GetComponents<T>()) tw::DestroyImmediate(c);
}
}  // namespace

tw::RectTransform* SortRepeatItemList::__ParentRect() const {
    tw::SceneObject* parent = parentNode.Get();
    return parent ? dynamic_cast<tw::RectTransform*>(parent->GetTransform()) : nullptr;
}

// A line is a row when filling vertically and a column when filling horizontally; its size is
// measured along the scroll axis.
float SortRepeatItemList::__LineSize() const {
    return fillDirection == FillDirection::Vertical ? childNodeSizeHeight : childNodeSizeWidth;
}

float SortRepeatItemList::__LineGap() const {
    return fillDirection == FillDirection::Vertical ? itemSpaceY : itemSpaceX;
}

void SortRepeatItemList::DoInit() {
    // fixedCount, the number of items in a line, is a divisor in the position and window
    // arithmetic, so 0 must not get past here.
    if (fixedCount < 1) {
        tw::EngineLog::Error("SortRepeatItemList on '" + Owner()->Name() + "': fixedCount must be 1 or more, got " +
                             std::to_string(fixedCount) + "; the list stays unprepared");
        _prepared = false;
        return;
    }
    RepeatItemList::DoInit();
    if (!_prepared) return;
    __DestroyComponentsOnAutoSort();
    // 100 stays in force unless __DoInitSlidable can work out a window size from the viewport.
    _loopCount = 100;
    _itemCount = 0;
    // -1 marks that no window has been chosen yet, so the first SetNodeItemCount starts at 0
    // whatever mToTop says.
    _firstDataIdx = -1;
    auto* item = childNode->GetComponent<RepeatItem>();
    childNodeSizeWidth = item->width();
    childNodeSizeHeight = item->height();
    if (tw::RectTransform* parent = __ParentRect()) {
        tw::Rect r = parent->LocalRect();
        parentNodeSizeWidth = r.width;
        parentNodeSizeHeight = r.height;
    }
    __DoInitFillPoint();
    __DoInitSlidable();
}

void SortRepeatItemList::__DestroyComponentsOnAutoSort() {
    tw::SceneObject* parent = parentNode.Get();
    if (!parent) return;
    RemoveAll<tw::ContentSizeFitter>(parent);
    RemoveAll<tw::VerticalLayoutGroup>(parent);
    RemoveAll<tw::HorizontalLayoutGroup>(parent);
    RemoveAll<tw::GridLayoutGroup>(parent);
}

void SortRepeatItemList::__DoInitFillPoint() {
    tw::Vector2 a = AnchorOf(fillPoint);
    SetAnchors(dynamic_cast<tw::RectTransform*>(childNode->GetTransform()), a);
    SetAnchors(__ParentRect(), a);
}

void SortRepeatItemList::__DoInitSlidable() {
    if (!slidable) return;
    tw::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) {
        Log::Error(WithPlace("注意！可滑动列表需要设置ScrollRect！！位置{0}：", Owner()->Name()));
        return;
    }
    scroll->vertical = fillDirection == FillDirection::Vertical;
    scroll->horizontal = fillDirection == FillDirection::Horizontal;
    // If DoInit runs again, the earlier listener must go first; otherwise one scroll would be
    // handled twice.
    __StopListening();
    tw::Ref<SortRepeatItemList> self(this);
    _scrollListener = scroll->onValueChanged.AddListener([self](tw::Vector2) {
        if (SortRepeatItemList* list = self.Get()) list->__OnScrollValueChanged();
    });
    _listenedScroll = tw::Ref<tw::ScrollRect>(scroll);
    tw::RectTransform* view = viewport.Get();
    if (!view) {
        Log::Error(WithPlace("注意！可复用Item列表需要设置Viewport！！位置{0}：", Owner()->Name()));
        return;
    }
    tw::Rect r = view->LocalRect();
    float length = fillDirection == FillDirection::Vertical ? r.height : r.width;
    // The window is the lines that fit, rounded up, plus one because lines can be cut off at both
    // ends: a viewport of 500 with size 90 and gap 10 gives 5 + 1 = 6 lines, or 18 nodes for a
    // fixedCount of 3.
    float step = __LineSize() + __LineGap();
    if (step > 0) {
        // Bounded before the conversions: a tiny item would otherwise ask for more nodes than an
        // int holds.
        double lines = std::min(std::ceil(static_cast<double>(length) / step) + 1, 1e6);
        _loopCount = static_cast<int>(std::clamp(fixedCount * std::max(lines, 1.0), 1.0, 1e6));
    }
}

void SortRepeatItemList::__StopListening() {
    if (tw::ScrollRect* s = _listenedScroll.Get(); s && _scrollListener) s->onValueChanged.RemoveListener(_scrollListener);
    _scrollListener = 0;
    _listenedScroll.Reset();
}

void SortRepeatItemList::OnDestroy() {
    __StopListening();
}

void SortRepeatItemList::SetNodeItemCount(int mCount, bool mToTop) {
    if (!__CheckPrepared("SetNodeItemCount")) return;
    _itemCount = mCount;
    int f = 0;
    // Keeps the current window unless it overruns the data by a full line or more, then pulls it
    // back. With fixedCount 3, _loopCount 18, first index 27 and 40 items, the overrun is 5, so f
    // = 3 * 14 - 18 = 24.
    if (!mToTop && _firstDataIdx != -1) {
        f = _firstDataIdx;
        if (std::max(0, f) + _loopCount - mCount >= fixedCount)
            f = fixedCount * ((mCount + fixedCount - 1) / fixedCount) - _loopCount;
    }
    f = std::max(0, f);
    _firstDataIdx = f;

    int e = std::min(f + _loopCount, mCount);
    size_t shown = _showingList.size();
    for (int i = 0; i < e - f; ++i) {
        if (static_cast<size_t>(i) < shown && static_cast<size_t>(i) < _showingList.size())
            __DoUpdateItemDataHandler(_showingList[static_cast<size_t>(i)], f + i);
        else
            __AddNodeItem(f + i);
    }
    while (_showingList.size() > static_cast<size_t>(std::max(0, e - f))) {
        int id = _showingList.back();
        _showingList.pop_back();
        __PushToUnuseList(id);
    }
    __ResetNodeListPos();
    if (mToTop)
        if (tw::RectTransform* parent = __ParentRect()) parent->SetAnchoredPosition({0, 0});
}

int SortRepeatItemList::AddNodeItem2Last(int mDataIdx) {
    if (!__CheckPrepared("AddNodeItem2Last")) return -1;
    _itemCount += 1;
    int id = __AddNodeItem(mDataIdx);
    if (id >= 0) __RefreshNodeItemPos(id, mDataIdx);
    return id;
}

void SortRepeatItemList::__ResetNodeListPos() {
    for (size_t i = 0; i < _showingList.size(); ++i)
        __RefreshNodeItemPos(_showingList[i], _firstDataIdx + static_cast<int>(i));
    __RefreshParentContainerSize();
}

// The quotient by fixedCount gives the line and the remainder the place within it. Index 7 with 3
// per line, items of 90 by 90 and gaps of 10 is column 1, row 2 when vertical, so (100, -200);
// BottomRight flips both signs to (-100, 200).
void SortRepeatItemList::__RefreshNodeItemPos(int mNodeIdx, int mDataIdx) {
    RepeatItem* item = __Node(mNodeIdx);
    if (!item) return;
    float w = item->width(), h = item->height();
    int n = fixedCount;
    float x, y;
    if (fillDirection == FillDirection::Vertical) {
        x = static_cast<float>(mDataIdx % n) * (w + itemSpaceX);
        y = -static_cast<float>(mDataIdx / n) * (h + itemSpaceY);
    } else {
        x = static_cast<float>(mDataIdx / n) * (w + itemSpaceX);
        y = -static_cast<float>(mDataIdx % n) * (h + itemSpaceY);
    }
    if (fillPoint == FillPoint::TopRight || fillPoint == FillPoint::BottomRight) x = -x;
    if (fillPoint == FillPoint::BottomLeft || fillPoint == FillPoint::BottomRight) y = -y;
    item->SetAnchoredPosition(x, y);
}

void SortRepeatItemList::__RefreshParentContainerSize() {
    tw::RectTransform* parent = __ParentRect();
    if (!parent) return;
    float width = parentNodeSizeWidth, height = parentNodeSizeHeight;
    if (_firstDataIdx >= 0 && !_showingList.empty()) {
        // k is the line of the last shown item. The container reaches only that far, so its length
        // changes as the window moves: 18 nodes from index 0 give k = 5 and 90 + 5 * 100 + 10 =
        // 600.
        int k = (_firstDataIdx + static_cast<int>(_showingList.size()) - 1) / fixedCount;
        float size = __LineSize() + static_cast<float>(k) * (__LineSize() + __LineGap()) + 10;
        (fillDirection == FillDirection::Vertical ? height : width) = size;
    }
    parent->SetSizeWithCurrentAnchors(tw::RectAxis::Horizontal, width);
    parent->SetSizeWithCurrentAnchors(tw::RectAxis::Vertical, height);
}

int SortRepeatItemList::__CheckFirstDataIdx() const {
    tw::RectTransform* parent = __ParentRect();
    float step = __LineSize() + __LineGap();
    if (!parent || step <= 0) return _firstDataIdx;
    tw::Vector2 at = parent->AnchoredPosition();
    // Upward movement of the container counts as forward when vertical, leftward when horizontal.
    // At y = 250 with a step of 100, two lines have passed, so the window starts at index 6 for a
    // fixedCount of 3.
    float o = fillDirection == FillDirection::Vertical ? at.y : -at.x;
    double lines = std::floor(static_cast<double>(o) / step);
    // Written with a negation so that NaN is turned away too; converting it, or a value too large,
    // to int64_t would be undefined.
    if (!(std::fabs(lines) < 1e9)) return _firstDataIdx;
    int64_t r64 = static_cast<int64_t>(fixedCount) * static_cast<int64_t>(lines);
    // A position before the start or past the last line keeps the current window.
    if (r64 < 0 || r64 > static_cast<int64_t>(fixedCount) * (_itemCount / fixedCount)) return _firstDataIdx;
    int r = static_cast<int>(r64);
    if (r >= 0 && r <= fixedCount * (_itemCount / fixedCount)) return r;
    return _firstDataIdx;
}

void SortRepeatItemList::__OnScrollValueChanged() {
    if (!_prepared) return;
    int f = __CheckFirstDataIdx();
    // Movement within one line changes nothing, so nodes are refilled only when another line
    // becomes the first.
    if (f == _firstDataIdx) return;
    _firstDataIdx = f;
    int m;
    if (f + _loopCount < _itemCount) {
        m = _loopCount + 1;
    } else {
        m = _itemCount - f;
        // Goes from the back, so that erasing an entry doesn't move those still to be checked.
        // With 40 items and f = 24, positions 16 and above become spare.
        for (int p = static_cast<int>(_showingList.size()) - 1; p >= 0 && f + p >= _itemCount; --p)
            RemoveNodeItemByNodeIdx(_showingList[static_cast<size_t>(p)], false);
    }
    for (int i = 0; i < m; ++i) {
        int id;
        if (static_cast<size_t>(i) < _showingList.size()) {
            id = _showingList[static_cast<size_t>(i)];
            __DoUpdateItemDataHandler(id, f + i);
        } else {
            id = __AddNodeItem(f + i);
        }
        if (id >= 0) __RefreshNodeItemPos(id, f + i);
    }
    __RefreshParentContainerSize();
}

}  // namespace M_Component
