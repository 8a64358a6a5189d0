/*
 * Checks that a module registry runs hooks once, in the order added, on the first RegisterKinds
 * call, and runs the hook of a module added afterwards immediately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ModuleRegistry.h"

namespace {

std::vector<std::string> ran;

TEST(ModuleRegistryTest, KindsHooksRunOnceInOrderAndLateModulesAtOnce) {
    tw::ModuleRegistry modules;
    modules.Add("low", [] { ran.push_back("low"); });
    modules.Add("high", [] { ran.push_back("high"); });
    modules.Add("low", [] { ran.push_back("low again"); });  // same name: ignored
    modules.Add("scripts only", nullptr);
    ran.clear();
    modules.RegisterKinds();
    modules.RegisterKinds();
    EXPECT_EQ(ran, (std::vector<std::string>{"low", "high"}));

    modules.Add("late", [] { ran.push_back("late"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"low", "high", "late"}));
    // The repeated "low" adds no entry, but the module with a null hook does.
    EXPECT_EQ(modules.Entries().size(), 4u);
    EXPECT_TRUE(modules.Has("scripts only"));
}

}  // namespace
