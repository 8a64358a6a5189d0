/*
 * Manages a pool of clones by node id. _allNodeItemList maps an id to its clone, _showingList
 * orders the ids in use and _unuseList queues hidden ones. A request for an item takes a spare
 * clone first and copies the template only when none is left; the clone then gets its data index
 * and the callback fills it. Set the callback before filling, since setting it doesn't refill
 * items already shown.
 */
#include "framework/ui/RepeatItemList.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"

namespace M_Component {

void RepeatItemList::OnStart() {
    // The template serves only as a source for copies; SetDataIdx switches each clone on when it
    // gets a datum.
    Util::SetActive(childNode.Get(), false);
}

bool RepeatItemList::__CheckPrepared(const char* mOperation) const {
    if (_prepared) return true;
    tw::EngineLog::Error(std::string(TypeName()) + "." + mOperation + " on '" + (Owner() ? Owner()->Name() : "") +
                         "': DoInit has not prepared the list");
    return false;
}

void RepeatItemList::DoInit() {
    tw::SceneObject* child = childNode.Get();
    if (!child) {
        Log::Error("注意，子节点 不能为空！！");
        _prepared = false;
        return;
    }
    _nodeIdxCounter = 0;
    if (!child->GetComponent<RepeatItem>()) child->AddComponent<RepeatItem>();
    if (!parentNode) parentNode = tw::Ref<tw::SceneObject>(child->Parent());
    _allNodeItemList.clear();
    _showingList.clear();
    _unuseList.clear();
    _prepared = true;
}

void RepeatItemList::DoDestroy() {
    if (tw::SceneObject* parent = parentNode.Get()) tw::Destroy(parent);
    parentNode.Reset();
    _allNodeItemList.clear();
    _showingList.clear();
    _unuseList.clear();
}

// Gives null both for an unknown id and for a clone whose object is gone, so callers must check.
RepeatItem* RepeatItemList::__Node(int mNodeIdx) const {
    auto it = _allNodeItemList.find(mNodeIdx);
    return it == _allNodeItemList.end() ? nullptr : it->second.Get();
}

RepeatItem* RepeatItemList::__CreateNodeObj() {
    tw::SceneObject* child = childNode.Get();
    if (!child) {
        Log::Error("请注意，模板节点不能为空！！");
        return nullptr;
    }
    tw::SceneObject* clone = Util::CopyGameObject(child, parentNode.Get());
    if (!clone) return nullptr;
    auto* item = clone->GetComponent<RepeatItem>();
    if (!item) item = clone->AddComponent<RepeatItem>();
    item->SetNodeIdx(_nodeIdxCounter);
    _allNodeItemList[_nodeIdxCounter] = tw::Ref<RepeatItem>(item);
    ++_nodeIdxCounter;
    return item;
}

// Takes the longest-waiting spare, dropping ids on the way whose clone no longer exists.
RepeatItem* RepeatItemList::__PopFromUnuseList() {
    while (!_unuseList.empty()) {
        int id = _unuseList.front();
        _unuseList.pop_front();
        if (RepeatItem* item = __Node(id)) return item;
    }
    return nullptr;
}

int RepeatItemList::__AddNodeItem(int mDataIdx) {
    RepeatItem* item = __PopFromUnuseList();
    if (!item) item = __CreateNodeObj();
    if (!item) return -1;
    int id = item->GetNodeIdx();
    // Listed before the callback runs, so the callback can already find the id among the shown
    // nodes.
    _showingList.push_back(id);
    __DoUpdateItemDataHandler(id, mDataIdx);
    return id;
}

void RepeatItemList::__DoUpdateItemDataHandler(int mNodeIdx, int mDataIdx) {
    RepeatItem* item = __Node(mNodeIdx);
    if (!item) return;
    item->SetDataIdx(mDataIdx);
    if (_updateItemDataHandler) {
        // The callback may change the list; it runs on a copy so it survives being replaced.
        DelegateRefreshItemData handler = _updateItemDataHandler;
        // For data index 7 the clone's name ends in 7 while the callback receives 8.
        handler(mNodeIdx, mDataIdx + 1);
    }
}

void RepeatItemList::__PushToUnuseList(int mNodeIdx) {
    RepeatItem* item = __Node(mNodeIdx);
    if (!item) return;
    _unuseList.push_back(mNodeIdx);
    item->SetDataIdx(-1);
}

void RepeatItemList::__DeleteNodeObj(int mNodeIdx) {
    auto it = _allNodeItemList.find(mNodeIdx);
    if (it == _allNodeItemList.end()) return;
    if (RepeatItem* item = it->second.Get()) tw::Destroy(item->Owner());
    _allNodeItemList.erase(it);
    // A deleted id must not stay among the spares; callers take it out of _showingList themselves.
    std::erase(_unuseList, mNodeIdx);
}

void RepeatItemList::__DeleteAllNodeObj() {
    for (auto& [id, item] : _allNodeItemList)
        if (RepeatItem* i = item.Get()) tw::Destroy(i->Owner());
    _allNodeItemList.clear();
}

void RepeatItemList::SetNodeItemCount(int mCount) {
    if (!__CheckPrepared("SetNodeItemCount")) return;
    size_t shown = _showingList.size();
    for (int d = 0; d < mCount; ++d) {
        // The first test separates nodes shown at the start from ones added in this loop; the
        // second is needed because the callback may have shortened the list. With 3 shown and a
        // count of 5, data 0 to 2 refill nodes, while 3 and 4 take spare or new ones.
        if (static_cast<size_t>(d) < shown && static_cast<size_t>(d) < _showingList.size())
            __DoUpdateItemDataHandler(_showingList[static_cast<size_t>(d)], d);
        else
            __AddNodeItem(d);
    }
    // A negative count is raised to 0, as its conversion to size_t would give a huge number and
    // leave all nodes shown.
    while (_showingList.size() > static_cast<size_t>(std::max(0, mCount))) {
        int id = _showingList.back();
        _showingList.pop_back();
        __PushToUnuseList(id);
    }
}

int RepeatItemList::AddNodeItem2Last(int mDataIdx) {
    if (!__CheckPrepared("AddNodeItem2Last")) return -1;
    return __AddNodeItem(mDataIdx);
}

void RepeatItemList::RemoveNodeItemByNodeIdx(int mNodeIdx, bool mDelete) {
    if (!__CheckPrepared("RemoveNodeItemByNodeIdx")) return;
    if (auto it = std::find(_showingList.begin(), _showingList.end(), mNodeIdx); it != _showingList.end())
        _showingList.erase(it);
    // A second entry for one id among the spares would let the same clone be handed out twice.
    if (mDelete)
        __DeleteNodeObj(mNodeIdx);
    else if (std::find(_unuseList.begin(), _unuseList.end(), mNodeIdx) == _unuseList.end())
        __PushToUnuseList(mNodeIdx);
}

void RepeatItemList::ClearNodeItem(bool mDelete) {
    if (!__CheckPrepared("ClearNodeItem")) return;
    if (mDelete) {
        __DeleteAllNodeObj();
        _showingList.clear();
        _unuseList.clear();
        return;
    }
    std::vector<int> shown = std::move(_showingList);
    _showingList.clear();
    for (int id : shown) __PushToUnuseList(id);
}

tw::SceneObject* RepeatItemList::GetNodeObj(int mNodeIdx) const {
    RepeatItem* item = __Node(mNodeIdx);
    return item ? item->Owner() : nullptr;
}

void RepeatItemList::SetUpdateItemDataHandler(DelegateRefreshItemData mHandler) {
    if (mHandler) _updateItemDataHandler = std::move(mHandler);
}

}  // namespace M_Component
