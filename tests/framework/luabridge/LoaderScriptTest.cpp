// The counted bundle loader from scripts: two users of one URL share a loader, the late callback
// runs at once, and a release then a collection unloads the bundle.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "tests/support/TempDir.h"
#include "tools/pack/lib/BundleWriter.h"

namespace twtest {
namespace {

class LoaderScriptTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(LoaderScriptTest, TwoUsersShareOneLoaderUntilTheCollection) {
    TempDir dir;
    tw::BundleIndex index;
    index.name = "notes";
    index.entries.push_back({"hello", tw::AssetKind::Text, "hello.txt", nullptr});
    std::string bytes, error;
    ASSERT_TRUE(tw::pack::WriteBundle(index, {{"hello.txt", "hi"}}, bytes, error)) << error;
    dir.Write("notes.u3d", bytes);

    Run("url = '" + dir / "notes.u3d" + "'");
    Run(R"(
        Loader = M_Delete.AssetBundleLoader
        first = Loader.AutoNew(url, function(ok, bundle) firstOk = ok end)
    )");
    ASSERT_TRUE(StepUntil([&] { return Eval<bool>("first.isCompleted"); }));
    Run(R"(
        assert(firstOk)
        second = Loader.AutoNew(url, function(ok, bundle) secondText = bundle:LoadAsset('hello').text end)
        assert(second == first and second.refCount == 2 and Loader.GetCount() == 1)
        assert(secondText == 'hi', 'the late callback runs at once')
        note = first.bundle:LoadAsset('hello')
        first:Release()
        second:Release()
        assert(second.isReadyDisposed)
        M_Delete.AbstractResLoader.DoGarbageCollect()
        assert(Loader.GetCount() == 0)
        assert(IsNull(note), 'the bundle was unloaded with its objects')
    )");
}

}  // namespace
}  // namespace twtest
