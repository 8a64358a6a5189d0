#pragma once
// Shared pieces of the UI framework tests: a running runtime with the resource, event and layer
// managers registered in _G, a UI root, captured error lines, and UI templates written into
// bundle files and registered with the asset bundle manager's manifest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/BundleIndex.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/G.h"
#include "framework/core/EventMgr.h"
#include "framework/resources/ResMgr.h"
#include "framework/ui/LayerMgr.h"
#include "framework/ui/UiFrameworkTypes.h"
#include "tools/pack/lib/BundleWriter.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    // The names of an object's children, in order.
    std::vector<std::string> ChildNames(const tw::SceneObject* o) const {
        std::vector<std::string> out;
        for (auto& c : o->Children()) out.push_back(c->Name());
        return out;
    }

    void SetUp() override {
        tw::RegisterUiTypes();
        RegisterUiFrameworkTypes();
        tw::EngineLog::SetEcho(false);
        _logId = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Error) errors.push_back(m.text);
        });
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("tw-uifw-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);

        mgrRoot = rt.ActiveScene().CreateObject("MgrRoot");
        resMgr = mgrRoot->CreateChild("ResMgr")->AddComponent<M_Logic::ResMgr>();
        evtMgr = mgrRoot->CreateChild("EventMgr")->AddComponent<M_Logic::EventMgr>();
        layerMgr = mgrRoot->CreateChild("LayerMgr")->AddComponent<M_Logic::LayerMgr>();
        resMgr->DoInit();
        evtMgr->DoInit();
        layerMgr->DoInit();
        _G::resMgr = resMgr;
        _G::evtMgr = evtMgr;
        _G::layerMgr = layerMgr;

        uiRoot = rt.ActiveScene().CreateObject("UIRoot");
        uiRoot->AddComponent<tw::RectTransform>();
        uiRoot->AddComponent<tw::Canvas>();
        uiRoot->SetLayer(5);
    }
    void TearDown() override {
        _G::resMgr.Reset();
        _G::evtMgr.Reset();
        _G::layerMgr.Reset();
        _G::setting.Reset();
        tw::EngineLog::Unsubscribe(_logId);
        tw::EngineLog::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes a bundle holding the template `name` (a template file's JSON) and registers it as
    // the UIPrefab bundle of that name.
    void AddTemplate(const std::string& name, const std::string& json) {
        tw::BundleIndex index;
        index.name = name;
        index.entries.push_back({name, tw::AssetKind::Template, name + ".prefab", nullptr});
        std::string bytes, error;
        ASSERT_TRUE(tw::pack::WriteBundle(index, {{name + ".prefab", json}}, bytes, error)) << error;
        std::string file = (dir / (name + ".kelpo3d")).string();
        std::ofstream(file, std::ios::binary) << bytes;
        M_Core::AssetManifest manifest;
        M_Core::AssetInfo info;
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        info.assetName = M_Core::AssetName(M_Core::AssetType::UIPrefab, lower);
        info.hash = lower;
        info.loadPath = file;
        manifest.infoList.push_back(info);
        resMgr->InitLocalManifest(manifest);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(0.016f);
    }
    // Steps frames until pred holds (the asset worker reads on its own thread) or about five
    // seconds have passed.
    bool FramesUntil(const std::function<bool()>& pred) {
        for (int i = 0; i < 2500 && !pred(); ++i) {
            rt.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    int ErrorCount(const std::string& part) const {
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(part) != std::string::npos;
        }));
    }

    tw::Runtime rt;
    tw::SceneObject* mgrRoot = nullptr;
    tw::SceneObject* uiRoot = nullptr;
    M_Logic::ResMgr* resMgr = nullptr;
    M_Logic::EventMgr* evtMgr = nullptr;
    M_Logic::LayerMgr* layerMgr = nullptr;
    std::vector<std::string> errors;
    std::filesystem::path dir;

private:
    int _logId = 0;
};

}  // namespace uitest
