/*
 * Runs the start-up check as a chain of callbacks in which each step starts the next: application
 * data, manifest, preload, reply. The message is captured at each step, so the reply at the end
 * belongs to the request that began the chain. A step that fails does not start the next one,
 * which ends the chain. The managers are looked up when a step needs them, and a step whose
 * manager is absent logs that and stops. The update box is made separately and is not part of the
 * chain.
 */
#include "framework/update/VersionCommand.h"

#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/Message.h"
#include "framework/resources/LoaderMgr.h"
#include "framework/resources/ResMgr.h"
#include "framework/ui/LayerMgr.h"
#include "framework/update/records/AssetManifest.h"
#include "framework/update/records/AssetURL.h"
#include "framework/update/records/RecordJson.h"
#include "framework/update/VersionInfo.h"
#include "framework/update/WWWMgr.h"

namespace M_Logic {

namespace {
constexpr int32_t kBuiltInAttempts = 3;
const std::string kJarScheme = "jar:file://";
}  // namespace

VersionCommand::VersionCommand() = default;
VersionCommand::~VersionCommand() = default;

const std::vector<M_Core::AssetName>& VersionCommand::PreloadList() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<M_Core::AssetName> list = {
        M_Core::AssetName(M_Core::AssetType::Lua, "lua64"),
        M_Core::AssetName(M_Core::AssetType::Audio, "music_01"),
        M_Core::AssetName(M_Core::AssetType::Audio, "music_02"),
    };
    return list;
}

void VersionCommand::OnInit() {
    // The handler goes through the virtual __CheckVersion, so a subclass can replace the check
    // without registering again.
    AddExecute(M_Core::MessageName::CHECK_VERSION,
               [this](const M_Core::MessagePtr& msg) { __CheckVersion(msg); });
}

std::string VersionCommand::GetLocalLoadPath(const std::string& mPath) {
    if (mPath.rfind(kJarScheme, 0) == 0) return mPath;
    return "file://" + mPath;
}

void VersionCommand::CheckVersionByAndroid(const std::string& mStr) {
    RecordJson::Read<M_Core::VersionInfo>("VersionInfo.Read", mStr,
                                          [](M_Core::VersionInfo& info, const RecordJson::Fields& fields) {
                                              fields.String("Version", info.Version);
                                              fields.String("ServerUrl", info.ServerUrl);
                                          });
}

void VersionCommand::__CheckVersion(const M_Core::MessagePtr& msg) {
    __InitLocalAppTxt(msg);
}

void VersionCommand::__ReadBuiltInFile(const std::string& mPath,
                                       std::function<void(const std::string&)> onText) {
    WWWMgr* www = _G::wwwMgr.Get();
    if (!www) {
        Log::Error("VersionCommand: no download manager is registered; the start-up check stops");
        return;
    }
    const std::string url = GetLocalLoadPath(mPath);
    // A weak copy does not keep the token alive: it expires when the command, its owner, is
    // destroyed.
    std::weak_ptr<int> life = _life;
    www->Load(
        url,
        [life, url, onText](const std::string& text, const std::vector<uint8_t>&) {
            // Has to come before onText, because the functions passed in by the two callers use a
            // raw this.
            if (life.expired()) return;
            if (text.empty()) {
                Log::Error("VersionCommand: the built-in file is empty; the start-up check stops", url);
                return;
            }
            onText(text);
        },
        // The download manager has logged the URL and the reason.
        [] {}, {}, kBuiltInAttempts);
}

void VersionCommand::__InitLocalAppTxt(const M_Core::MessagePtr& msg) {
    __ReadBuiltInFile(AssetURL::GetLocalAppInfoFilePath(), [this, msg](const std::string& text) {
        // Assigned before the test, so a text without a record leaves _appData empty even if an
        // earlier check had filled it.
        _appData = M_Core::AppSolidData::Read(text);
        // Text that holds no record has been reported by the reader.
        if (_appData) __InitLocalAssetManifest(msg);
    });
}

void VersionCommand::__InitLocalAssetManifest(const M_Core::MessagePtr& msg) {
    __ReadBuiltInFile(AssetURL::GetLocalAssetManifestFilePath(), [this, msg](const std::string& text) {
        auto manifest = M_Core::AssetManifest::Read(text);
        // The text is not empty at this point, so a missing record means text that Read could not
        // use and has already logged.
        if (!manifest) return;
        ResMgr* resMgr = _G::resMgr.Get();
        if (!resMgr) {
            Log::Error("VersionCommand: no asset bundle manager is registered; the start-up check stops");
            return;
        }
        // The manifest is moved into the call, so don't use the local one afterwards. Registration
        // comes first so that the bundle manager has the list before the preload asks for bundles.
        resMgr->InitLocalManifest(std::move(*manifest));
        __Preload(msg);
    });
}

void VersionCommand::__Preload(const M_Core::MessagePtr& msg) {
    LoaderMgr* loader = _G::loaderMgr.Get();
    if (!loader) {
        Log::Error("VersionCommand: no list loader is registered; the start-up check stops");
        return;
    }
    std::weak_ptr<int> life = _life;
    loader->Load(
        PreloadList(),
        [this, life, msg] {
            // The one place that replies; every earlier stop returns without reaching it. The
            // expiry test guards the use of this.
            if (!life.expired()) InvokeHandle(msg);
        },
        [](const M_Core::AssetName&, float) {});
}

void VersionCommand::__InitVersionView() {
    // Making the box, DoInit and DoShow happen once and in this order; later calls keep the same
    // box and go straight to the refresh.
    if (!_UIVersion) {
        _UIVersion = std::make_unique<VersionView>();
        _UIVersion->DoInit();
        LayerMgr* layers = _G::layerMgr.Get();
        // Without a layer manager DoShow is still called, with a null layer.
        _UIVersion->DoShow(layers ? layers->GetTopLayer() : nullptr);
    }
    // No arguments, refreshed, its listeners bound again and its template made visible.
    _UIVersion->DoRefresh(nullptr);
}

}  // namespace M_Logic
