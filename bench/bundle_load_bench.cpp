// Bundle load: AssetBundle::LoadFromFile of a bundle plus taking its one object, beside its limit
// in the same run. Two contents: 1 MiB of noise (incompressible, as images and clips are, stored),
// against a raw read of the same file into memory; and 4 MiB of script-like text (deflated about
// 5:1), against a raw read of the file plus zlib inflating the same text. Target: each within
// 1.3 times its limit; the program prints the ratios and fails when one is over.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "tools/pack/lib/BundleWriter.h"
#include "RatioReport.h"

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

constexpr double kLimit = 1.3;

void LoadAndTake(benchmark::State& state, int content) {
    const fs::path& file = BundleFile(content);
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

std::vector<char> RawRead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(fs::file_size(file));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_BundleLoadStored(benchmark::State& state) { LoadAndTake(state, 0); }

void BM_Limit_RawReadStored(benchmark::State& state) {
    const fs::path& file = BundleFile(0);
    for (auto _ : state) {
        auto bytes = RawRead(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

void BM_BundleLoadDeflated(benchmark::State& state) { LoadAndTake(state, 1); }

// The file read raw, then zlib inflating the same text (compressed once, at the packer's level)
// into a buffer of its size.
void BM_Limit_ReadAndInflate(benchmark::State& state) {
    const fs::path& file = BundleFile(1);
    std::string text = ScriptText(4 << 20);
    uLongf packedSize = compressBound(text.size());
    std::vector<Bytef> packed(packedSize);
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
    for (auto _ : state) {
        auto bytes = RawRead(file);
        std::string out(text.size(), '\0');
        uLongf outSize = out.size();
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize, packed.data(), packedSize) != Z_OK) {
            state.SkipWithError("inflate failed");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

BENCHMARK(BM_BundleLoadStored)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_Limit_RawReadStored)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_BundleLoadDeflated)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_Limit_ReadAndInflate)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    return twbench::RunAndCompare(argc, argv,
                                  {
                                      {"BM_BundleLoadStored", "BM_Limit_RawReadStored"},
                                      {"BM_BundleLoadDeflated", "BM_Limit_ReadAndInflate"},
                                  },
                                  kLimit, "bundle load / limit");
}
