/*
 * Widens an orthographic camera's view to the design width when the screen shows less.
 */
#include "framework/ui/CameraAdapter.h"

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace M_Component {

void CameraAdapter::OnStart() {
    auto* camera = GetComponent<tw::Camera>();
    float h = static_cast<float>(tw::Screen::Height());
    if (!camera || h <= 0) return;
    float aspect = static_cast<float>(tw::Screen::Width()) / h;
    // At 1024x768 and size 3.75 the visible width is 10, so the size becomes about 5.
    if (aspect > 0 && aspect * 2 * camera->orthographicSize < devWidth) camera->orthographicSize = devWidth / (2 * aspect);
}

}  // namespace M_Component
