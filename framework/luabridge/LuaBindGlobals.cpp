// The global classes: FileUtil, _GConst, _GLayer, _GPath and _GLanguageType. Their values are
// read-only for scripts.
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/LuaBinder.h"
#include "framework/core/FileUtil.h"
#include "framework/core/_GConst.h"
#include "framework/core/_GLanguageType.h"
#include "framework/core/_GLayer.h"
#include "framework/core/_GPath.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/luabridge/TextEncodingLua.h"

namespace M_Logic {

namespace {

// _GLanguageType.IntToEnum(n): the language of that integer; nil for anything else, a number
// that names no language as much as a text such as "1" (no conversion from text).
int IntToEnum(lua_State* L) {
    lua_Number n = lua_type(L, 1) == LUA_TNUMBER ? lua_tonumber(L, 1) : -1;
    if (n == static_cast<lua_Number>(_GLanguageType::zhCN) ||
        n == static_cast<lua_Number>(_GLanguageType::zhTW)) {
        lua_pushnumber(L, n);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

// Puts IntToEnum into the enumeration's value table (behind its read-only proxy).
void AddIntToEnum(lua_State* L) {
    int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, "_GLanguageType");
    if (lua_getmetatable(L, -1)) {
        lua_getfield(L, -1, "__index");
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, IntToEnum);
            lua_setfield(L, -2, "IntToEnum");
        }
    }
    lua_settop(L, top);
}

void BindFileUtil(tw::LuaBinder& bind) {
    using Callback = FileUtil::DeleteCallback;  // nil or absent: no callback
    using Names = std::optional<std::vector<std::string>>;
    using tw::LuaOptional;
    bind.Class<FileUtil>("FileUtil")
        .Constructor<>()
        .StaticMethod("CreateFile", &FileUtil::CreateFile)
        .StaticMethod("CheckFolder", &FileUtil::CheckFolder)
        .StaticMethod("ClearFolder", [](const std::string& folder,
                                        const Callback& onDelete) { FileUtil::ClearFolder(folder, onDelete); })
        .StaticMethod("ClearFiles", [](const std::string& folder,
                                       const Callback& onDelete) { FileUtil::ClearFiles(folder, onDelete); })
        .StaticMethod("ChangeFileSuffixByFolder", &FileUtil::ChangeFileSuffixByFolder)
        .StaticMethod("CheckAndCreateFolder", &FileUtil::CheckAndCreateFolder)
        .StaticMethod("CheckFileInUse", &FileUtil::CheckFileInUse)
        .StaticMethod("GetFileText", &FileUtil::GetFileText)
        .StaticMethod("SaveString", &FileUtil::SaveString, LuaOptional(TextEncoding::Default))
        .StaticMethod("LoadString", &FileUtil::LoadString, LuaOptional(TextEncoding::Default))
        .StaticMethod("CopyFile", &FileUtil::CopyFile)
        .StaticMethod(
            "CopyFolder",
            [](const std::string& from, const std::string& to, const std::vector<std::string>& except) {
                FileUtil::CopyFolder(from, to, &except);
            },
            LuaOptional(std::vector<std::string>{}))
        .StaticMethod("GetFileNamesWithSuffix",
                      [](const std::string& folder, const std::string& suffix) -> Names {
                          return FileUtil::GetFileNamesWithSuffix(folder, suffix);
                      })
        .StaticMethod("GetAllFileNamesWithSuffix",
                      [](const std::string& folder, const std::string& suffix) -> Names {
                          return FileUtil::GetAllFileNamesWithSuffix(folder, suffix);
                      })
        .StaticMethod("GetFilesWithSuffix",
                      [](const std::string& folder, const std::string& suffix) -> Names {
                          return FileUtil::GetFilesWithSuffix(folder, suffix);
                      })
        .StaticMethod("GetAllFilesWithSuffix",
                      [](const std::string& folder, const std::string& suffix) -> Names {
                          return FileUtil::GetAllFilesWithSuffix(folder, suffix);
                      });
    // The encodings SaveString and LoadString take (their usual names are accepted too).
    bind.Enum<TextEncoding>("TextEncoding")
        .Value("Default", TextEncoding::Default)
        .Value("UTF8", TextEncoding::UTF8)
        .Value("Unicode", TextEncoding::Unicode)
        .Value("BigEndianUnicode", TextEncoding::BigEndianUnicode);
}

void BindConstants(tw::LuaBinder& bind) {
    bind.Class<_GConst>("_GConst")
        .Constructor<>()
        .Constant("FRAME_RATE", _GConst::FRAME_RATE)
        .Constant("APP_NAME", _GConst::APP_NAME)
        .Constant("APP_PREFIX", _GConst::APP_PREFIX)
        .Constant("EXT_NAME", _GConst::EXT_NAME)
        .Constant("ASSET_DIR", _GConst::ASSET_DIR)
        .StaticProperty("WEB_URL", [] { return _GConst::WEB_URL; })
        .Constant("FILE_VERSION_NAT", _GConst::FILE_VERSION_NAT)
        .Constant("FILE_VERSION_WEB", _GConst::FILE_VERSION_WEB)
        .Constant("FIXED_OBJ_NAME", _GConst::FIXED_OBJ_NAME)
        .StaticProperty("TO_SERVER_SEEK", [] { return _GConst::TO_SERVER_SEEK; })
        .StaticProperty("frameworkRoot", [] { return _GConst::frameworkRoot(); });

    bind.Class<_GLayer>("_GLayer")
        .Constructor<>()
        .Constant("First", _GLayer::First)
        .Constant("Second", _GLayer::Second)
        .Constant("Third", _GLayer::Third)
        .Constant("Fourth", _GLayer::Fourth)
        .Constant("Fifth", _GLayer::Fifth);

    bind.Class<_GPath>("_GPath")
        .Constructor<>()
        .StaticMethod("GetPlatformName", &_GPath::GetPlatformName)
        .StaticMethod("GetWebVersionUrl", &_GPath::GetWebVersionUrl)
        .StaticMethod("GetDataPath", &_GPath::GetDataPath)
        .StaticMethod("GetStreamingAssetsPath", &_GPath::GetStreamingAssetsPath)
        .StaticProperty("BundleResourcePath", &_GPath::BundleResourcePath)
        .StaticProperty("DataPath", &_GPath::DataPath);

    bind.Enum<_GLanguageType>("_GLanguageType")
        .Value("zhCN", _GLanguageType::zhCN)
        .Value("zhTW", _GLanguageType::zhTW);
}

}  // namespace

void LuaBinds::BindGlobals(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    BindFileUtil(bind);
    BindConstants(bind);
    AddIntToEnum(state.Raw());
}

}  // namespace M_Logic
