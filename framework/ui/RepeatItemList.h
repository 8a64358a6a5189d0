#pragma once
// RepeatItemList: clones one template item (childNode) under a container (parentNode) as often as
// the data needs, keeps hidden clones in a spare list for reuse instead of destroying them, and
// asks a fill callback to fill each clone with its datum. Node ids (0, 1, 2, ... in order of
// creation) are never reused; the callback gets the node id and the 1-based data index, while
// clone names carry the 0-based one ("item3_7", "unuse3").
//
// DoInit prepares the list and must come first; until it has succeeded every other operation
// reports the fact and does nothing.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/ui/RepeatItem.h"

namespace M_Component {

// (node id, 1-based data index)
using DelegateRefreshItemData = std::function<void(int mItemIdx, int mDataIdx)>;

class RepeatItemList : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.RepeatItemList")

    tw::Ref<tw::SceneObject> parentNode;
    tw::Ref<tw::SceneObject> childNode;

    virtual void DoInit();
    void DoDestroy();
    virtual void SetNodeItemCount(int mCount);
    virtual int AddNodeItem2Last(int mDataIdx);
    void RemoveNodeItemByNodeIdx(int mNodeIdx, bool mDelete);
    void ClearNodeItem(bool mDelete);
    tw::SceneObject* GetNodeObj(int mNodeIdx) const;
    // An empty callback leaves the current one in place.
    void SetUpdateItemDataHandler(DelegateRefreshItemData mHandler);

    // What the list holds: shown node ids in display order, spare ids, every live clone.
    const std::vector<int>& ShowingNodes() const { return _showingList; }
    const std::deque<int>& SpareNodes() const { return _unuseList; }
    size_t CloneCount() const { return _allNodeItemList.size(); }
    bool IsPrepared() const { return _prepared; }

    static void Reflect(tw::TypeBuilder<RepeatItemList>& t) { ReflectList(t); }

protected:
    template <class T>
    static void ReflectList(tw::TypeBuilder<T>& t) {
        using R = tw::Ref<tw::SceneObject> T::*;
        t.Field("parentNode", static_cast<R>(&T::parentNode)).Field("childNode", static_cast<R>(&T::childNode));
    }

    void OnStart() override;

    // False (reported once per call) before a successful DoInit.
    bool __CheckPrepared(const char* mOperation) const;
    int __AddNodeItem(int mDataIdx);
    RepeatItem* __CreateNodeObj();
    void __DeleteNodeObj(int mNodeIdx);
    void __DeleteAllNodeObj();
    void __DoUpdateItemDataHandler(int mNodeIdx, int mDataIdx);
    void __PushToUnuseList(int mNodeIdx);
    RepeatItem* __PopFromUnuseList();
    RepeatItem* __Node(int mNodeIdx) const;

    DelegateRefreshItemData _updateItemDataHandler;
    std::map<int, tw::Ref<RepeatItem>> _allNodeItemList;
    std::vector<int> _showingList;
    std::deque<int> _unuseList;
    int _nodeIdxCounter = 0;
    bool _prepared = false;
};

}  // namespace M_Component
