/*
 * Adds the area to its runtime's NavWorld while enabled, keeping that runtime in _joined so
 * refreshing and leaving reach the same one.
 */
#include "engine/nav/NavArea.h"

#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"

namespace tw {

void NavArea::Refresh() {
    if (_joined) _joined->Service<NavWorld>().MarkChanged();
}

void NavArea::OnEnable() {
    if (Runtime* rt = GetRuntime()) {
        rt->Service<NavWorld>().Add(this);
        _joined = rt;
    }
}

void NavArea::OnDisable() {
    if (_joined) _joined->Service<NavWorld>().Remove(this);
    // Cleared so that OnDestroy after OnDisable does not remove the area twice.
    _joined = nullptr;
}

void NavArea::OnDestroy() {
    OnDisable();
}

}  // namespace tw
