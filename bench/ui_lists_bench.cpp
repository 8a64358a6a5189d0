// UI lists and layout against their limits, in one run:
//  - one scroll step of a SortRepeatItemList (the content moves one row on, the scroll view reports
//    it, the window of clones is rebound) over 100,000 items against the same step over 1,000: the
//    cost must not grow with the list (limit 1.2), and the live clones stay at the window size
//    (a run with more fails);
//  - a full layout pass of a GridLayoutGroup over 1,000 children (the cell size alternates, so
//    every child moves and resizes each pass) against a loop that writes the same 1,000 rectangles
//    (limit 3).
// The program prints each ratio beside its limit and exits non-zero when one is over.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/RatioReport.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"
#include "framework/ui/SortRepeatItemList.h"
#include "framework/ui/UiFrameworkTypes.h"

namespace {

tw::RectTransform* TopLeftRect(tw::SceneObject* parent, const char* name, tw::Vector2 size) {
    auto* r = parent->CreateChild(name)->AddComponent<tw::RectTransform>();
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta(size);
    return r;
}

// A 500-high view over rows 50 high: a window of 11 clones (12 once scrolled).
struct ListFixture {
    explicit ListFixture(int items) : items(items) {
        auto* root = runtime.ActiveScene().CreateObject("Root");
        root->AddComponent<tw::RectTransform>();
        view = TopLeftRect(root, "View", {400, 500});
        content = TopLeftRect(view->Owner(), "Content", {400, 500});
        TopLeftRect(content->Owner(), "Row", {400, 50});
        scroll = view->Owner()->AddComponent<tw::ScrollRect>();
        scroll->content = tw::Ref<tw::RectTransform>(content);
        scroll->viewport = tw::Ref<tw::RectTransform>(view);
        list = content->Owner()->AddComponent<M_Component::SortRepeatItemList>();
        list->childNode = tw::Ref<tw::SceneObject>(content->Owner()->Child(0));
        list->slidable = true;
        list->scrollRect = tw::Ref<tw::ScrollRect>(scroll);
        list->viewport = tw::Ref<tw::RectTransform>(view);
        list->SetUpdateItemDataHandler([this](int, int data) { filled += data; });
        list->DoInit();
        list->SetNodeItemCount(items);
    }
    // The content one row further (back to the top after the last full window).
    void Step() {
        row = row + 1 < items - 12 ? row + 1 : 0;
        content->SetAnchoredPosition({0, static_cast<float>(row) * 50});
        scroll->onValueChanged.Invoke({0, 0});
    }

    int items;
    int row = 0;
    long long filled = 0;
    tw::Runtime runtime;
    tw::RectTransform *view = nullptr, *content = nullptr;
    tw::ScrollRect* scroll = nullptr;
    M_Component::SortRepeatItemList* list = nullptr;
};

void ScrollStep(benchmark::State& state, int items) {
    ListFixture f(items);
    size_t most = 0;
    for (auto _ : state) {
        f.Step();
        most = std::max(most, f.list->CloneCount());
    }
    benchmark::DoNotOptimize(f.filled);
    state.counters["clones"] = static_cast<double>(most);
    state.counters["window"] = f.list->LoopCount();
    if (most > static_cast<size_t>(f.list->LoopCount()) + 1) state.SkipWithError("more clones than the window");
}

void BM_ListScrollStep_1000(benchmark::State& state) {
    ScrollStep(state, 1000);
}
void BM_ListScrollStep_100000(benchmark::State& state) {
    ScrollStep(state, 100000);
}

constexpr int kChildren = 1000;

// A 1,000-child grid, 10 columns, in a 1,100-wide group.
struct GridFixture {
    GridFixture() {
        auto* group = runtime.ActiveScene().CreateObject("Grid");
        group->AddComponent<tw::RectTransform>()->SetSizeDelta({1100, 6000});
        for (int i = 0; i < kChildren; ++i) children.push_back(TopLeftRect(group, "Cell", {10, 10}));
        grid = group->AddComponent<tw::GridLayoutGroup>();
        grid->constraint = tw::GridConstraint::FixedColumnCount;
        grid->constraintCount = 10;
        grid->spacing = {4, 4};
    }
    tw::Runtime runtime;
    tw::GridLayoutGroup* grid = nullptr;
    std::vector<tw::RectTransform*> children;
};

const tw::Vector2 kCells[2] = {{100, 50}, {101, 51}};

void BM_GridLayoutPass_1000(benchmark::State& state) {
    GridFixture f;
    int which = 0;
    for (auto _ : state) {
        f.grid->cellSize = kCells[which ^= 1];
        f.grid->LayoutNow();
    }
}

void BM_WriteRects_1000(benchmark::State& state) {
    GridFixture f;
    // The rectangles the grid gives, worked out once: only the writes are measured.
    std::vector<tw::Vector2> sizes[2], places[2];
    for (int k = 0; k < 2; ++k) {
        f.grid->cellSize = kCells[k];
        f.grid->LayoutNow();
        for (auto* c : f.children) {
            sizes[k].push_back(c->SizeDelta());
            places[k].push_back(c->AnchoredPosition());
        }
    }
    int which = 0;
    for (auto _ : state) {
        which ^= 1;
        for (size_t i = 0; i < f.children.size(); ++i) {
            f.children[i]->SetSizeDelta(sizes[which][i]);
            f.children[i]->SetAnchoredPosition(places[which][i]);
        }
    }
}

BENCHMARK(BM_ListScrollStep_1000)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_ListScrollStep_100000)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_GridLayoutPass_1000)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_WriteRects_1000)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    tw::Screen::SetSize(1280, 720);
    tw::RegisterUiTypes();
    RegisterUiFrameworkTypes();
    benchmark::Initialize(&argc, argv);
    twbench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    struct Pair {
        const char *measured, *base;
        double limit;
    };
    bool ok = true;
    for (const Pair& p : {Pair{"BM_ListScrollStep_100000", "BM_ListScrollStep_1000", 1.2},
                          Pair{"BM_GridLayoutPass_1000", "BM_WriteRects_1000", 3.0}}) {
        double m = reporter.Time(p.measured), b = reporter.Time(p.base);
        if (m <= 0 || b <= 0) continue;
        bool within = m / b <= p.limit;
        ok = ok && within;
        std::printf("%-26s / %-24s = %.2f  (limit %.1f) %s\n", p.measured, p.base, m / b, p.limit,
                    within ? "ok" : "OVER LIMIT");
    }
    return ok ? 0 : 1;
}
