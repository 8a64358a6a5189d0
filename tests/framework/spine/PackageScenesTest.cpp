// The build list of a package with many scenes: every entry shares one copy of the package, so
// a package.json listing N scenes costs memory in N, not N².
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "engine/core/Runtime.h"
#include "player/Package.h"

#if defined(__SANITIZE_ADDRESS__)
#define TW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ASAN 1
#endif
#endif
#ifdef TW_ASAN
// From the AddressSanitizer runtime, which takes over malloc (so mallinfo2 sees nothing).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t HeapBytesInUse() {
#ifdef TW_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(PackageScenesTest, ManyScenesShareOneCopyOfThePackage) {
    constexpr size_t kScenes = 3000;
    tw::player::PackageInfo package;
    package.root = "/nowhere/game";
    package.name = "many";
    for (size_t i = 0; i < kScenes; ++i) package.scenes.push_back("a_scene_with_a_long_name_" + std::to_string(i));

    tw::Runtime runtime;
    size_t before = HeapBytesInUse();
    tw::player::RegisterPackageScenes(runtime, package);
    size_t grown = HeapBytesInUse() - before;

    // A copy per entry would take kScenes² names (about 500 MB here); one shared copy takes a
    // few hundred bytes per scene.
    EXPECT_LT(grown, kScenes * 2048) << grown << " bytes for " << kScenes << " scenes";
    EXPECT_TRUE(runtime.HasScene("a_scene_with_a_long_name_0"));
    EXPECT_TRUE(runtime.HasScene("a_scene_with_a_long_name_2999"));
}

}  // namespace
