// The counted loaders: one pooled loader per class and URL, counts, revival before a collection,
// disposal at the collection, the late callback, every anomaly's message, and the bundle loader
// on a file and on a loopback server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "framework/core/LogicSetting.h"
#include "framework/resources/AbstractResLoader.h"
#include "framework/resources/AssetBundleLoader.h"
#include "tests/framework/resources/ResTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

using M_Delete::AbstractResLoader;

// A loader the test finishes by hand.
class ManualLoader : public AbstractResLoader {
public:
    // The pool's log messages name the class by this text, as the anomaly test expects. A derived
    // loader hides it with a constant of its own.
    static constexpr const char* kTypeName = "Test.ManualLoader";
    // Counts starts, so a test can tell a pooled or revived loader (still 1) from one that was
    // started again. The base Init runs first to take the URL and arguments.
    void Init(const std::string& url, const std::vector<std::any>& args) override {
        AbstractResLoader::Init(url, args);
        ++inits;
        initArgs = args.size();
    }
    void DoDispose() override { ++disposes; }
    // Ends the load at the moment the test chooses. Empty text is passed on as a null result,
    // which the base class treats as a failed load.
    void Finish(const std::string& text) {
        OnFinish(text.empty() ? nullptr : std::make_shared<tw::TextAsset>("t", text));
    }
    int inits = 0, disposes = 0;
    size_t initArgs = 0;
};

// Adds no behaviour. It exists to be a second class, so that the same URL can be asked for under
// two types.
class OtherLoader : public ManualLoader {
public:
    static constexpr const char* kTypeName = "Test.OtherLoader";
};

// Records what a loader callback received. The callback keeps a pointer to this object, so a Seen
// must outlive any loader that may still call it.
struct Seen {
    int calls = 0;
    bool ok = false;
    std::string text;
    AbstractResLoader::LoaderDelgate Callback() {
        return [this](bool isOk, const std::shared_ptr<tw::Object>& result) {
            ++calls;
            ok = isOk;
            auto* t = dynamic_cast<tw::TextAsset*>(result.get());
            // A null or non-text result clears the text, so an old value cannot pass for a new
            // one.
            text = t ? t->Text() : "";
        };
    }
};

// Fixture for the counted loaders. The pool is static and outlives a single test, so it is reset
// on both sides of each one, and log lines are captured for the message checks.
class ResLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        // The subscription captures this fixture, so TearDown has to end it before the fixture is
        // destroyed.
        _sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { lines.push_back(m.text); });
        auto* boot = rt.ActiveScene().CreateObject("Boot");
        setting = boot->AddComponent<M_Component::LogicSetting>();
        // Debug mode changes both the collection interval and the repair of negative counts, so
        // tests start from a known value and turn it on themselves.
        setting->debugMode = false;
        _G::setting = setting;
        AbstractResLoader::ResetAll();
    }
    void TearDown() override {
        AbstractResLoader::ResetAll();
        tw::EngineLog::Unsubscribe(_sub);
        tw::EngineLog::SetEcho(true);
        _G::Reset();
    }
    // Counts the log lines that contain the given text. Messages are matched with their {0}
    // placeholders left in, followed by a tab and the arguments.
    size_t Logged(const std::string& part) const {
        size_t n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }

    tw::Runtime rt;
    M_Component::LogicSetting* setting = nullptr;
    std::vector<std::string> lines;
    int _sub = 0;
};

TEST_F(ResLoaderTest, OneLoaderPerClassAndUrlWithALateCallbackAtOnce) {
    Seen first, second, other;
    // The braces become two std::any arguments, which reach Init along with the URL.
    auto a = AbstractResLoader::AutoNew<ManualLoader>("u1", first.Callback(), false, {1, 2});
    EXPECT_EQ(a->initArgs, 2u);
    auto o = AbstractResLoader::AutoNew<OtherLoader>("u1", other.Callback());
    EXPECT_NE(static_cast<AbstractResLoader*>(a.get()), static_cast<AbstractResLoader*>(o.get()))
        << "each class has a pool of its own";
    a->Finish("hello");
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.text, "hello");
    EXPECT_TRUE(a->IsSuccess());
    EXPECT_GE(a->FinishUsedTime(), 0.0);

    auto b = AbstractResLoader::AutoNew<ManualLoader>("u1", second.Callback());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->inits, 1);
    // The count follows AutoNew calls, not the shared pointers held here: two calls for "u1" make
    // 2, while the pool still holds one loader.
    EXPECT_EQ(AbstractResLoader::GetRefCount<ManualLoader>("u1"), 2);
    EXPECT_EQ(AbstractResLoader::GetCount<ManualLoader>(), 1u);
    // Asking about a URL that has no loader gives 0.
    EXPECT_EQ(AbstractResLoader::GetRefCount<ManualLoader>("nowhere"), 0);
    EXPECT_EQ(second.calls, 1) << "called at once: the load has finished";
    EXPECT_EQ(second.text, "hello");

    // A load that ends without a result: the callbacks learn it, and a late one is warned about.
    Seen empty, late;
    auto e = AbstractResLoader::AutoNew<ManualLoader>("u2", empty.Callback());
    e->Finish("");
    EXPECT_EQ(empty.calls, 1);
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(e->IsError());
    // The load has already ended without a result, so this callback runs inside AddCallback, with
    // isOk false.
    e->AddCallback(late.Callback());
    EXPECT_EQ(late.calls, 1);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(Logged("Null ResultAsset {0}\tu2"), 1u);
}

TEST_F(ResLoaderTest, AReleasedLoaderIsRevivedWithItsResultUntilTheCollection) {
    auto a = AbstractResLoader::AutoNew<ManualLoader>("u1");
    a->Finish("kept");
    a->Release();
    EXPECT_TRUE(a->IsReadyDisposed);
    // A released loader no longer counts as successful, although its result is kept for a revival.
    EXPECT_FALSE(a->IsSuccess());
    EXPECT_EQ(AbstractResLoader::UnUsedCount(), 1u);

    Seen again;
    auto b = AbstractResLoader::AutoNew<ManualLoader>("u1", again.Callback());
    EXPECT_EQ(a, b);
    EXPECT_FALSE(b->IsReadyDisposed);
    EXPECT_EQ(b->inits, 1) << "revived, not started again";
    EXPECT_EQ(b->RefCount, 1);
    EXPECT_EQ(again.text, "kept");
    EXPECT_EQ(AbstractResLoader::UnUsedCount(), 0u);
    // The revival took the loader off the unused list, so this collection must pass it by.
    AbstractResLoader::DoGarbageCollect();
    EXPECT_EQ(b->disposes, 0) << "in use again: not collected";
    EXPECT_EQ(AbstractResLoader::GetCount<ManualLoader>(), 1u);
}

TEST_F(ResLoaderTest, TheCollectionDisposesEveryReleasedLoader) {
    auto a = AbstractResLoader::AutoNew<ManualLoader>("a");
    auto b = AbstractResLoader::AutoNew<OtherLoader>("b");
    auto busy = AbstractResLoader::AutoNew<ManualLoader>("busy");
    auto loading = AbstractResLoader::AutoNew<ManualLoader>("loading");
    // The third argument forces a new loader although "a" is pooled. The count below is 3 for "a",
    // "busy" and "loading".
    auto forced = AbstractResLoader::AutoNew<ManualLoader>("a", {}, true);
    EXPECT_NE(forced, a);
    EXPECT_EQ(AbstractResLoader::GetCount<ManualLoader>(), 3u) << "a forced loader is not pooled";
    // "loading" is left out on purpose, to be released unfinished. The cast gives the braces a
    // single pointer type.
    for (auto* l : {a.get(), static_cast<ManualLoader*>(b.get()), busy.get(), forced.get()}) l->Finish("x");
    int disposeEvents = 0;
    a->DisposeEvent = [&] { ++disposeEvents; };
    a->Release();
    b->Release();
    loading->Release();
    forced->Release();
    rt.Step(0.5f);  // the release time doesn't matter

    AbstractResLoader::DoGarbageCollect();
    EXPECT_EQ(AbstractResLoader::UnUsedCount(), 0u);
    EXPECT_EQ(disposeEvents, 1);
    EXPECT_EQ(a->disposes, 1);
    EXPECT_EQ(b->disposes, 1);
    EXPECT_EQ(forced->disposes, 1);
    EXPECT_EQ(loading->disposes, 0) << "an unfinished loader has nothing to dispose";
    EXPECT_EQ(busy->disposes, 0);
    // Of the three pooled loaders, "a" and "loading" are gone and "busy" stays, because it was not
    // released.
    EXPECT_EQ(AbstractResLoader::GetCount<ManualLoader>(), 1u);
    EXPECT_EQ(AbstractResLoader::GetCount<OtherLoader>(), 0u);

    // A finish after the release delivers nothing and says so.
    Seen seen;
    auto late = AbstractResLoader::AutoNew<ManualLoader>("late", seen.Callback());
    late->Release();
    late->Finish("too late");
    // The waiting callback still runs once, but with isOk false, so a caller is not left without
    // an answer.
    EXPECT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.ok);
    EXPECT_EQ(Logged("[BaseResourceLoader:OnFinish]时，准备Disposed {0}\tlate"), 1u);

    // With gcNow the release collects at once.
    auto now = AbstractResLoader::AutoNew<ManualLoader>("now");
    now->Finish("x");
    now->Release(true);
    EXPECT_TRUE(now->IsBeenReleaseNow);
    EXPECT_EQ(now->disposes, 1);
}

TEST_F(ResLoaderTest, AnomaliesAreLoggedAndRepairedInDebugMode) {
    setting->debugMode = true;
    auto f = AbstractResLoader::AutoNew<ManualLoader>("f");
    // The returned pointer is dropped, yet the call raises the count to 2. That is the state in
    // which a forced disposal is worth a warning.
    AbstractResLoader::AutoNew<ManualLoader>("f");
    f->ForceDispose();
    EXPECT_EQ(Logged("[ForceDisose]Use force dispose to dispose loader, recommend this loader RefCount == 1"), 1u);
    EXPECT_EQ(AbstractResLoader::GetCount<ManualLoader>(), 0u) << "disposed although two users hold it";
    // The forced disposal took the loader out of the pool without lowering its count, so this
    // second disposal finds no URL and still reports a count of 2.
    f->Dispose();
    EXPECT_EQ(Logged("[{0}:Dispose]No Url: {1}, Cur RefCount: {2}\tTest.ManualLoader, f, 2"), 1u);

    auto empty = AbstractResLoader::AutoNew<ManualLoader>("");
    EXPECT_EQ(Logged("[{0}:AutoNew]url为空\tTest.ManualLoader"), 1u);

    auto r = AbstractResLoader::AutoNew<ManualLoader>("r");
    r->Release();
    // The first release takes the count from 1 to 0. This one takes it to -1, which is logged, and
    // debug mode then sets it back to 0.
    r->Release();
    EXPECT_EQ(Logged("[{0}]Too many dipose! {1}, Count: {2}\tTest.ManualLoader, r, 0"), 1u);
    EXPECT_EQ(Logged("[{3}]RefCount< 0, {0} : {1}, NowRefCount: {2}, Will be fix to 0\tTest.ManualLoader, r, -1"), 1u);
    EXPECT_EQ(Logged("[{1}]UnUsesLoader exists: {0}"), 1u);
    EXPECT_EQ(r->RefCount, 0);

    // Outside debug mode a count below zero stays as it is, and AutoNew reports it.
    setting->debugMode = false;
    // The count was repaired to 0 above, so one more release makes it -1.
    r->Release();
    EXPECT_EQ(r->RefCount, -1);
    AbstractResLoader::AutoNew<ManualLoader>("r");
    EXPECT_EQ(Logged("Error RefCount!"), 1u);

    // Once the application quits, a forced disposal does nothing.
    auto q = AbstractResLoader::AutoNew<ManualLoader>("q");
    q->OnApplicationQuit();
    q->ForceDispose();
    // The count is still 1, so the loader was neither disposed nor taken out of the pool.
    EXPECT_EQ(AbstractResLoader::GetRefCount<ManualLoader>("q"), 1);
}

TEST_F(ResLoaderTest, CollectionsRunAtTheIntervalOfGameTime) {
    EXPECT_FLOAT_EQ(AbstractResLoader::GcIntervalTime(), 10.0f);
    setting->debugMode = true;
    EXPECT_FLOAT_EQ(AbstractResLoader::GcIntervalTime(), 5.0f);
    auto a = AbstractResLoader::AutoNew<ManualLoader>("a");
    a->Finish("x");
    // The loader is in use here, so it survives. What matters is that the interval of 5 seconds
    // starts from this check.
    AbstractResLoader::CheckGcCollect();  // the first check collects
    a->Release();
    // Game time is now 4 seconds past the last collection, short of the 5 needed. The next step
    // makes it exactly 5, which is enough.
    rt.Step(4.0f);
    AbstractResLoader::CheckGcCollect();
    EXPECT_EQ(a->disposes, 0);
    rt.Step(1.0f);
    AbstractResLoader::CheckGcCollect();
    EXPECT_EQ(a->disposes, 1);
}

TEST_F(ResLoaderTest, TheBundleLoaderOpensAFileOrAUrlAndUnloadsOnDisposal) {
    twtest::TempDir dir;
    // One set of bytes serves both the file and the server. It is declared before the server,
    // whose handler refers to it, and so is destroyed after it.
    std::string bytes = twtest::BundleBytes("notes", {{"hello", tw::AssetKind::Text, "hello.txt", "hi"}});
    dir.Write("notes.u3d", bytes);
    twtest::LoopbackServer server([&](const twtest::HttpRequestSeen& r) {
        if (r.path == "/notes.u3d") return twtest::HttpReply{200, "OK", bytes};
        return twtest::HttpReply{404, "Not Found", ""};
    });
    // The same loader class must handle a local path and an HTTP address, with the same outcome
    // for both.
    for (std::string url : {dir / "notes.u3d", server.Url("/notes.u3d")}) {
        SCOPED_TRACE(url);
        bool ok = false;
        auto loader = AbstractResLoader::AutoNew<M_Delete::AssetBundleLoader>(
            url, [&](bool isOk, const std::shared_ptr<tw::Object>&) { ok = isOk; });
        // Step advances game time, while the short sleep gives the real file or network work time
        // to progress. The limit of 500 rounds makes a stuck load fail instead of hang.
        for (int i = 0; i < 500 && !loader->IsCompleted(); ++i) {
            rt.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(loader->Progress(), 1.0f);
        tw::AssetBundle* bundle = loader->Bundle();
        ASSERT_TRUE(bundle);
        auto* hello = bundle->LoadAsset<tw::TextAsset>("hello");
        ASSERT_TRUE(hello);
        // A Ref reads as null once its object is destroyed, so it can be checked after the unload,
        // when the raw pointer would dangle.
        tw::Ref<tw::TextAsset> held(hello);
        loader->Release(true);
        EXPECT_FALSE(held.Get()) << "disposal unloads the bundle with its objects";
    }

    // ok starts as true, so finding it false proves that the callback wrote it.
    bool called = false, ok = true;
    auto missing = AbstractResLoader::AutoNew<M_Delete::AssetBundleLoader>(
        server.Url("/missing.u3d"), [&](bool isOk, const std::shared_ptr<tw::Object>&) { called = true; ok = isOk; });
    for (int i = 0; i < 500 && !called; ++i) {
        rt.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(missing->IsError());
}

}  // namespace
