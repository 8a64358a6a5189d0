/*
 * Turns a node id and a data index into an object name and a shown or hidden state, and gives list
 * code the size and placement of the object's RectTransform.
 */
#include "framework/ui/RepeatItem.h"

#include "engine/core/SceneObject.h"
#include "framework/core/Util.h"

namespace M_Component {

namespace {
// Replaces the first {0}, then the first {1}: "item{0}_{1}" with 3 and 7 gives "item3_7". A mark
// the pattern lacks is skipped.
std::string Fill(std::string pattern, const std::string& a, const std::string& b = {}) {
    auto put = [&pattern](const std::string& mark, const std::string& value) {
        if (auto at = pattern.find(mark); at != std::string::npos) pattern.replace(at, mark.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    return pattern;
}
}  // namespace

void RepeatItem::SetDataIdx(int mIdx) {
    _dataIdx = mIdx;
    tw::SceneObject* obj = Owner();
    if (mIdx < 0) {
        obj->SetName(Fill(NAME_UNUSENODE, std::to_string(_nodeIdx)));
        Util::SetActive(obj, false);
    } else {
        obj->SetName(Fill(NAME_NODE, std::to_string(_nodeIdx), std::to_string(mIdx)));
        Util::SetActive(obj, true);
    }
}

tw::RectTransform* RepeatItem::rectTransform() {
    // On a plain Transform the cast gives null, so sizes read 0 and positioning does nothing.
    if (!_rectTransform) _rectTransform = tw::Ref<tw::RectTransform>(dynamic_cast<tw::RectTransform*>(GetTransform()));
    return _rectTransform.Get();
}

float RepeatItem::width() {
    tw::RectTransform* r = rectTransform();
    return r ? r->LocalRect().width : 0;
}

float RepeatItem::height() {
    tw::RectTransform* r = rectTransform();
    return r ? r->LocalRect().height : 0;
}

void RepeatItem::SetAnchoredPosition(float mx, float my) {
    // -1 stands for an offset not set; it becomes 0 so that it doesn't shift the item by one unit.
    if (_offsetWidth == -1) _offsetWidth = 0;
    if (_offsetHeight == -1) _offsetHeight = 0;
    if (tw::RectTransform* r = rectTransform()) r->SetAnchoredPosition({_offsetWidth + mx, _offsetHeight + my});
}

}  // namespace M_Component
