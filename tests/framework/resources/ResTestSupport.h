/*
 * Packs small bundles in memory, writes them into a temporary folder that each test gets for
 * itself, and drives a live ResMgr over them. AddBundle packs the objects with BundleBytes, and
 * WriteBundleFile stores the result under its made-up hash and queues a manifest entry. Register
 * then hands the collected manifest to the manager, so it comes after the bundles are added. From
 * there StepUntil runs frames until the load under test has settled, while Record and Status look
 * into the manager's own table and CountErrors searches the log lines collected since SetUp.
 */
#pragma once
// Shared pieces of the resources tests: a package folder whose bundle folder the tests fill with
// bundle files and a manifest, a running runtime carrying the asset bundle manager, and the
// error lines written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include "engine/assets/BundleIndex.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/resources/ResMgr.h"
#include "framework/update/records/AssetManifest.h"
#include "framework/update/records/AssetURL.h"
#include "tools/pack/lib/BundleWriter.h"
#include "tools/pack/lib/ToneWriter.h"
#include "tests/support/Png.h"

namespace twtest {

using M_Core::AssetName;
using M_Core::AssetStatus;
using M_Core::AssetType;

struct FixtureObject {
    std::string name;
    tw::AssetKind kind;
    std::string path;
    std::string bytes;
};

inline std::string BundleBytes(const std::string& bundleName, const std::vector<FixtureObject>& objects) {
    tw::BundleIndex index;
    index.name = bundleName;
    std::vector<tw::pack::StoredFile> files;
    for (auto& o : objects) {
        // The index entry and the stored file carry the same path, which is what ties an object's
        // name to its bytes.
        index.entries.push_back({o.name, o.kind, o.path, nullptr});
        files.push_back({o.path, o.bytes});
    }
    std::string out, error;
    // A failed write marks the test as failed but does not stop it; the caller still gets whatever
    // is in out.
    EXPECT_TRUE(tw::pack::WriteBundle(index, files, out, error)) << error;
    return out;
}

class ResFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart: the first two tests of process 4711 use tw-res-4711-0 and
        // tw-res-4711-1.
        _dir = std::filesystem::temp_directory_path() /
               ("tw-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a folder left by an aborted run could carry the same name.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "assets/bundles");
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        Log::Reset();
        _sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Error || m.kind == tw::LogKind::Exception) errors.push_back(m.text);
        });
        tw::Application::SetDataPath(_dir.string());
        auto* object = rt.ActiveScene().CreateObject("ResMgr");
        resMgr = object->AddComponent<M_Logic::ResMgr>();
        resMgr->DoInit();
        _G::resMgr = resMgr;
        rt.Step(0.016f);  // the manager's first frame: its late step runs from now on
    }
    void TearDown() override {
        // The global outlives the fixture, while the manager belongs to rt, which goes away after
        // TearDown.
        _G::resMgr.Reset();
        // The callback holds this and appends to errors, so it has to be gone before the fixture's
        // members are destroyed.
        tw::EngineLog::Unsubscribe(_sub);
        tw::EngineLog::SetEcho(true);
        tw::Application::Reset();
        Log::Reset();
        // With an error code, a folder that can't be deleted doesn't throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // Writes the bundle file of (type, name) and adds its manifest entry; the hash is made up.
    void AddBundle(AssetType type, const std::string& name, const std::vector<FixtureObject>& objects,
                   std::vector<AssetName> deps = {}) {
        WriteBundleFile(type, name, BundleBytes(name, objects), std::move(deps));
    }
    // With write false the manifest lists the bundle, with its hash and size, but no file is put
    // on disk, which gives a test a listed bundle that is absent.
    void WriteBundleFile(AssetType type, const std::string& name, const std::string& bytes,
                         std::vector<AssetName> deps = {}, bool write = true) {
        M_Core::AssetInfo info;
        info.assetName = AssetName(type, name);
        info.dependences = std::move(deps);
        info.hash = HashOf(type, name);
        info.size = static_cast<int64_t>(bytes.size());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        if (write)
            std::ofstream(_dir / "assets/bundles" / AssetURL::GetAssetFullName(info.hash), std::ios::binary)
                << bytes;
        manifest.infoList.push_back(std::move(info));
    }
    void Register() { resMgr->InitLocalManifest(manifest); }
    std::string BundlePath(AssetType type, const std::string& name) const {
        return AssetURL::GetAssetLoadPath(HashOf(type, name), false);
    }
    // The made-up hash of a fixture bundle: its kind and name, "/" made "_".
    static std::string HashOf(AssetType type, std::string name) {
        // A slash would turn the file name into a path through a folder that SetUp didn't create.
        // Type value 2 with "ui/login" gives "h2_ui_login"; names that differ only in "/" against
        // "_" get the same hash.
        for (char& c : name)
            if (c == '/') c = '_';
        return "h" + std::to_string(static_cast<int>(type)) + "_" + name;
    }

    // Null when the manager has no record of the asset. The record stays owned by assetDict, so
    // don't keep the pointer past its removal.
    M_Core::Asset* Record(AssetType type, const std::string& name) {
        auto it = resMgr->assetDict.find(AssetName(type, name));
        return it == resMgr->assetDict.end() ? nullptr : it->second.get();
    }
    // An asset without a record also reads as Unload; use Record to tell the two apart.
    AssetStatus Status(AssetType type, const std::string& name) {
        auto* record = Record(type, name);
        return record ? record->assetStatus : AssetStatus::Unload;
    }

    // Steps frames until done() holds (the asset worker reads on its own thread); the frames used.
    int StepUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = {},
                  int maxFrames = 3000) {
        // A condition that already holds returns 0 without stepping. done runs up to twice a frame
        // and once more at the end, so it must not have side effects.
        int frames = 0;
        while (!done() && frames < maxFrames) {
            rt.Step(0.016f);
            ++frames;
            if (eachFrame) eachFrame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Running out of frames fails the test here, but the count is still returned and the test
        // goes on.
        EXPECT_TRUE(done()) << "gave up after " << frames << " frames";
        return frames;
    }

    // Counts matching lines, not occurrences: a line holding the needle twice adds one.
    int CountErrors(const std::string& needle) const {
        int n = 0;
        for (auto& line : errors) n += line.find(needle) != std::string::npos;
        return n;
    }

    tw::Runtime rt;
    M_Logic::ResMgr* resMgr = nullptr;
    M_Core::AssetManifest manifest;
    std::vector<std::string> errors;

private:
    std::filesystem::path _dir;
    int _sub = 0;
};

inline FixtureObject Text(const std::string& name, const std::string& text = "x") {
    return {name, tw::AssetKind::Text, name + ".txt", text};
}

inline FixtureObject Clip(const std::string& name) {
    return {name, tw::AssetKind::Audio, name + ".wav", tw::pack::WavFile(std::string(400, '\0'), 8000, 1)};
}

// The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
inline FixtureObject Prefab(const std::string& name) {
    return {name, tw::AssetKind::Template, name + ".prefab", R"({"name": ")" + name + R"("})"};
}

// A 2 x 2 PNG.
inline std::string PngBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    return EncodePng(s);
}

}  // namespace twtest
