// Bundle load: AssetBundle::LoadFromFile of a 1 MiB bundle plus taking its one object, beside
// the limit, a raw read of the same file into memory. Two contents: noise (incompressible, as
// images and clips are, stored) and script-like text (deflated about 5:1).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "tools/pack/lib/BundleWriter.h"

namespace {

namespace fs = std::filesystem;

std::string Noise(size_t size) {
    std::mt19937_64 rng(11);
    std::string s(size, '\0');
    for (size_t i = 0; i + 8 <= size; i += 8) {
        uint64_t v = rng();
        std::memcpy(&s[i], &v, 8);
    }
    return s;
}

std::string ScriptText(size_t size) {
    std::mt19937 rng(5);
    static const char* words[] = {"local", "function", "end", "return", "if", "then", "self", "nil",
                                  "table.insert", "_G.resMgr", "LoadAsset", "(", ")", "=", "\n", "  "};
    std::string s;
    while (s.size() < size) s += std::string(words[rng() % 16]) + (rng() % 3 ? " " : "");
    s.resize(size);
    return s;
}

// The bundle file of one 1 MiB object, written once per content kind.
const fs::path& BundleFile(int content) {
    static fs::path files[2];
    if (files[content].empty()) {
        std::string bytes = content == 0 ? Noise(1 << 20) : ScriptText(4 << 20);
        tw::BundleIndex index;
        index.name = "bench";
        // Media is stored as it is, scripts are deflated (the packer's rule, by extension).
        std::string path = content == 0 ? "blob.ogg" : "blob.lua";
        index.entries.push_back({"blob", tw::AssetKind::Text, path, nullptr});
        std::string out, error;
        if (!tw::pack::WriteBundle(index, {{path, bytes}}, out, error)) std::abort();
        files[content] = fs::temp_directory_path() / ("tw-bench-bundle-" + std::to_string(content) + ".kelpo3d");
        std::ofstream(files[content], std::ios::binary) << out;
    }
    return files[content];
}

void BM_BundleLoadAndTake(benchmark::State& state) {
    const fs::path& file = BundleFile(static_cast<int>(state.range(0)));
    size_t objectSize = 0;
    for (auto _ : state) {
        auto bundle = tw::AssetBundle::LoadFromFile(file.string());
        auto* blob = bundle ? bundle->LoadAsset<tw::TextAsset>("blob") : nullptr;
        if (!blob) {
            state.SkipWithError("bundle did not load");
            return;
        }
        objectSize = blob->Text().size();
        benchmark::DoNotOptimize(blob->Text().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
    state.counters["file_KiB"] = static_cast<double>(fs::file_size(file)) / 1024;
    state.counters["object_KiB"] = static_cast<double>(objectSize) / 1024;
}

void BM_Limit_RawRead(benchmark::State& state) {
    const fs::path& file = BundleFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes(fs::file_size(file));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
    state.counters["file_KiB"] = static_cast<double>(fs::file_size(file)) / 1024;
}

// 0: noise, 1: script text.
BENCHMARK(BM_BundleLoadAndTake)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
