// The committed language-server annotations (docs/scripting-api.lua) are Lua that loads and runs in
// a bare state: every table a declaration uses is made before it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>

namespace {

TEST(AnnotationsTest, CommittedAnnotationFileCompilesAndRuns) {
    std::ifstream in(std::string(TW_DOCS_DIR) + "/scripting-api.lua", std::ios::binary);
    ASSERT_TRUE(in) << "docs/scripting-api.lua is missing";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(text.rfind("---@meta", 0), 0u) << "the file must start with ---@meta";

    lua_State* L = luaL_newstate();
    ASSERT_NE(L, nullptr);
    int status = luaL_loadbuffer(L, text.data(), text.size(), "@docs/scripting-api.lua");
    if (status == 0) status = lua_pcall(L, 0, 0, 0);
    std::string error = status == 0 ? "" : lua_tostring(L, -1);
    EXPECT_EQ(status, 0) << error;
    if (status == 0) {
        // The declared tables are there, as scripts name them.
        lua_getglobal(L, "M_Core");
        EXPECT_TRUE(lua_istable(L, -1));
        lua_getfield(L, -1, "ByteBuffer");
        EXPECT_TRUE(lua_istable(L, -1));
        lua_getfield(L, -1, "WriteInt");
        EXPECT_TRUE(lua_isfunction(L, -1));
    }
    lua_close(L);
}

}  // namespace
