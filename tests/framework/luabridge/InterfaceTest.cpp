// The script-visible interface, from scripts: names, values, read-only members, destroyed objects.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"

namespace twtest {
namespace {

class InterfaceTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(InterfaceTest, ComponentsByName) {
    Case("interface", "ComponentsByName");
}
TEST_F(InterfaceTest, GettersOfMissingElementsAreEmpty) {
    Case("interface", "GettersOfMissingElementsAreEmpty");
}
TEST_F(InterfaceTest, SettersReachTheElements) {
    Case("interface", "SettersReachTheElements");
}
TEST_F(InterfaceTest, ConstantsAreReadOnly) {
    Case("interface", "ConstantsAreReadOnly");
}
TEST_F(InterfaceTest, IntToEnum) {
    Case("interface", "IntToEnum");
}
TEST_F(InterfaceTest, DestroyedObjectsReadAsNull) {
    Case("interface", "DestroyedObjectsReadAsNull");
}
TEST_F(InterfaceTest, ManagersThroughTheirBases) {
    Case("interface", "ManagersThroughTheirBases");
}
TEST_F(InterfaceTest, ByteBufferLongsAsText) {
    Case("interface", "ByteBufferLongsAsText");
}
TEST_F(InterfaceTest, FileUtilAndPaths) {
    Case("interface", "FileUtilAndPaths");
}

TEST_F(InterfaceTest, QuitEndsTheRunWithItsCode) {
    Run("Engine.Application.Quit(4)");
    EXPECT_TRUE(Runtime().QuitRequested());
    EXPECT_EQ(Runtime().ExitCode(), 4);
}

}  // namespace
}  // namespace twtest
