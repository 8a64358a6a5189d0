#pragma once
// SceneMgr: replaces the running scene with one packed in a scene bundle. A name equal to the
// last one asked for is ignored (names compare exactly; the bundle is looked up lower-cased).
#include <optional>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/scene/CoreSceneMgr.h"

namespace M_Logic {

class SceneMgr : public M_Core::CoreSceneMgr {
public:
    TW_TYPE_NAME("M_Logic.SceneMgr")

    void SwitchScene(const std::string& mSceneName);
    // Looks the scene up among the loaded scenes and does nothing else.
    void SwitchSceneAsync(const std::string& mSceneName);

private:
    std::optional<std::string> _sceneName;
};

}  // namespace M_Logic
