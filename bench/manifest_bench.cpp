// Registering the build's manifest: AssetManifest::Read of a 10,000-entry "manifest.json"
// followed by CoreResMgr::InitLocalManifest, beside its limit, parsing the same bytes with the
// JSON library alone. Target: the whole registration within 3x the bare parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/resources/ResMgr.h"
#include "framework/update/records/AssetManifest.h"

namespace {

constexpr int kEntries = 10000;

// Entries of every kind, a third of them with one or two dependencies, 32-digit hex hashes.
const std::string& ManifestText() {
    static const std::string text = [] {
        M_Core::AssetManifest manifest;
        for (int i = 0; i < kEntries; ++i) {
            M_Core::AssetInfo info;
            char name[32], hash[40];
            std::snprintf(name, sizeof name, "bundle_%05d", i);
            std::snprintf(hash, sizeof hash, "%08x%08x%08x%08x", i * 2654435761u, i ^ 0x5bd1e995u, i * 40503u,
                          ~static_cast<unsigned>(i));
            info.assetName = M_Core::AssetName(static_cast<M_Core::AssetType>(i % 10), name);
            for (int d = 0; d < i % 3; ++d)
                info.dependences.emplace_back(M_Core::AssetType::UISprite,
                                              "atlas_" + std::to_string((i + d) % 97));
            info.hash = hash;
            info.size = 1000 + i * 37;
            manifest.infoList.push_back(std::move(info));
        }
        return M_Core::AssetManifest::Write(manifest);
    }();
    return text;
}

class BenchResMgr : public M_Logic::ResMgr {
public:
    void Init() { DoInit(); }
};

void BM_Manifest_ReadAndRegister_10k(benchmark::State& state) {
    const std::string& text = ManifestText();
    for (auto _ : state) {
        BenchResMgr resMgr;
        resMgr.Init();
        auto manifest = M_Core::AssetManifest::Read(text);
        if (!manifest || manifest->infoList.size() != kEntries) {
            state.SkipWithError("the manifest did not read back");
            break;
        }
        resMgr.InitLocalManifest(std::move(*manifest));
        if (resMgr.assetInfoDict.size() != kEntries) {
            state.SkipWithError("not every entry was registered");
            break;
        }
        benchmark::DoNotOptimize(resMgr.assetInfoDict.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Manifest_ReadAndRegister_10k)->Unit(benchmark::kMillisecond);

// The limit: the same bytes parsed into a JSON value and nothing more.
void BM_Manifest_Limit_JsonParse_10k(benchmark::State& state) {
    const std::string& text = ManifestText();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json["infoList"].size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Manifest_Limit_JsonParse_10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
