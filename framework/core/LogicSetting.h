/*
 * Declares plain data components whose defaults hold until other values are assigned, and
 * registers their members by name with the engine's reflection. Each class describes its own
 * fields in a static Reflect, so a field added here also needs an entry there to be reflected. The
 * derived record adds references to scene objects and a list of audio entries to the inherited
 * switches.
 */
#pragma once
// The scene-authored settings record: CoreSetting with the boot switches, LogicSetting with the
// scene roots, the requested screen size, the language and the audio emitters.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/AudioInfo.h"
#include "framework/core/_GLanguageType.h"

namespace M_Component {

// The five log switches match the parameters of Log::DoInit, in the same order. They start off
// here, while the gates in Log start on until DoInit copies values in.
class CoreSetting : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.CoreSetting")

    bool debugMode = true;
    bool updateMode = false;
    bool bundleMode = false;
    bool luaBundleMode = false;
    bool luaLogEnable = false;
    bool showLogEnable = false;
    bool warnLogEnable = false;
    bool errorLogEnable = false;
    bool saveLogEnable = false;
    int32_t frameRate = 60;
    bool isHorizontalScreen = true;

    bool IsHorizontalScreen() const { return isHorizontalScreen; }
    void SetIsHorizontalScreen(bool value) { isHorizontalScreen = value; }

    // The text names are separate from the C++ members, so renaming a member leaves its reflected
    // name unchanged until the string is edited too.
    static void Reflect(tw::TypeBuilder<CoreSetting>& t) {
        t.Field("debugMode", &CoreSetting::debugMode)
            .Field("updateMode", &CoreSetting::updateMode)
            .Field("bundleMode", &CoreSetting::bundleMode)
            .Field("luaBundleMode", &CoreSetting::luaBundleMode)
            .Field("luaLogEnable", &CoreSetting::luaLogEnable)
            .Field("showLogEnable", &CoreSetting::showLogEnable)
            .Field("warnLogEnable", &CoreSetting::warnLogEnable)
            .Field("errorLogEnable", &CoreSetting::errorLogEnable)
            .Field("saveLogEnable", &CoreSetting::saveLogEnable)
            .Field("frameRate", &CoreSetting::frameRate)
            .Field("isHorizontalScreen", &CoreSetting::isHorizontalScreen);
    }
};

// A plain value, not a component, so it describes itself through a FieldListBuilder; 0 by 0 is the
// unset state.
struct ScreenSize {
    int32_t width = 0;
    int32_t height = 0;
    static void Reflect(tw::FieldListBuilder<ScreenSize>& f) {
        f.Field("width", &ScreenSize::width).Field("height", &ScreenSize::height);
    }
};

class LogicSetting : public CoreSetting {
public:
    TW_TYPE_NAME("M_Component.LogicSetting")

    ScreenSize screenSize;
    _GLanguageType languageType = _GLanguageType::zhCN;
    // The three roots start as empty references, so test them before use. ManagerCtrl, for one,
    // registers nothing when it has neither a root nor an explicit parent.
    tw::Ref<tw::SceneObject> uiRoot;
    tw::Ref<tw::SceneObject> mgrRoot;
    tw::Ref<tw::SceneObject> cameraRoot;
    std::vector<M_Core::AudioInfo> audioInfo;

    // Lists the fields added by this class alone; the inherited switches are described in
    // CoreSetting::Reflect.
    static void Reflect(tw::TypeBuilder<LogicSetting>& t) {
        t.Field("screenSize", &LogicSetting::screenSize)
            .Field("languageType", &LogicSetting::languageType)
            .Field("uiRoot", &LogicSetting::uiRoot)
            .Field("mgrRoot", &LogicSetting::mgrRoot)
            .Field("cameraRoot", &LogicSetting::cameraRoot)
            .Field("audioInfo", &LogicSetting::audioInfo);
    }
};

}  // namespace M_Component
