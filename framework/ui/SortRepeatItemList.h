#pragma once
// SortRepeatItemList: a repeat item list that is a virtualised grid. It places the clones itself,
// in rows (Vertical) or columns (Horizontal) of fixedCount items from the fillPoint corner, and,
// when slidable inside a scroll view, keeps only a window of clones alive (enough to cover the
// viewport plus one line) that it rebinds to other data indices as the view scrolls. The
// container grows to cover the items up to the last shown one.
#include <span>

#include "engine/ui/NamedEnum.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/RepeatItemList.h"

namespace M_Component {

enum class FillPoint : int { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
inline constexpr const char* kFillPointNames[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
constexpr std::span<const char* const> EnumNames(FillPoint) {
    return kFillPointNames;
}

enum class FillDirection : int { Vertical = 0, Horizontal = 1 };
inline constexpr const char* kFillDirectionNames[] = {"Vertical", "Horizontal"};
constexpr std::span<const char* const> EnumNames(FillDirection) {
    return kFillDirectionNames;
}

}  // namespace M_Component

template <>
struct tw::FieldCodec<M_Component::FillPoint> : tw::NamedEnumCodec<M_Component::FillPoint> {};
template <>
struct tw::FieldCodec<M_Component::FillDirection> : tw::NamedEnumCodec<M_Component::FillDirection> {};

namespace M_Component {

class SortRepeatItemList : public RepeatItemList {
public:
    TW_TYPE_NAME("M_Component.SortRepeatItemList")

    FillPoint fillPoint = FillPoint::TopLeft;
    FillDirection fillDirection = FillDirection::Vertical;
    int fixedCount = 1;
    float itemSpaceX = 0;
    float itemSpaceY = 0;
    bool slidable = false;
    tw::Ref<tw::ScrollRect> scrollRect;
    tw::Ref<tw::RectTransform> viewport;

    float childNodeSizeWidth = 0, childNodeSizeHeight = 0;
    float parentNodeSizeWidth = 0, parentNodeSizeHeight = 0;

    void DoInit() override;
    void SetNodeItemCount(int mCount) override { SetNodeItemCount(mCount, false); }
    void SetNodeItemCount(int mCount, bool mToTop);
    int AddNodeItem2Last(int mDataIdx) override;

    int LoopCount() const { return _loopCount; }
    int ItemCount() const { return _itemCount; }
    int FirstDataIdx() const { return _firstDataIdx; }

    static void Reflect(tw::TypeBuilder<SortRepeatItemList>& t) {
        ReflectList(t);
        t.Field("fillPoint", &SortRepeatItemList::fillPoint)
            .Field("fillDirection", &SortRepeatItemList::fillDirection)
            .Field("fixedCount", &SortRepeatItemList::fixedCount)
            .Field("itemSpaceX", &SortRepeatItemList::itemSpaceX)
            .Field("itemSpaceY", &SortRepeatItemList::itemSpaceY)
            .Field("slidable", &SortRepeatItemList::slidable)
            .Field("scrollRect", &SortRepeatItemList::scrollRect)
            .Field("viewport", &SortRepeatItemList::viewport);
    }

protected:
    void OnDestroy() override;

private:
    void __DestroyComponentsOnAutoSort();
    void __DoInitFillPoint();
    void __DoInitSlidable();
    void __OnScrollValueChanged();
    int __CheckFirstDataIdx() const;
    void __ResetNodeListPos();
    void __RefreshNodeItemPos(int mNodeIdx, int mDataIdx);
    void __RefreshParentContainerSize();
    // Template size and gap along the fill axis.
    float __LineSize() const;
    float __LineGap() const;
    tw::RectTransform* __ParentRect() const;
    void __StopListening();

    int _loopCount = 100;
    int _itemCount = 0;
    int _firstDataIdx = -1;
    tw::Ref<tw::ScrollRect> _listenedScroll;
    tw::ListenerId _scrollListener = 0;
};

}  // namespace M_Component
