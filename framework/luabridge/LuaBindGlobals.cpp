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
    // The type is tested first because lua_tonumber by itself would turn the text "1" into the
    // number 1. Everything that is not a number, a missing argument included, becomes -1, which
    // must therefore never become the value of a language.
    lua_Number n = lua_type(L, 1) == LUA_TNUMBER ? lua_tonumber(L, 1) : -1;
    // The comparison is made in lua_Number without cutting the argument to an integer, so 1.5
    // matches no language instead of passing as 1. A language added to the enumeration in
    // BindConstants has to be added to this condition too, or IntToEnum will answer nil for it.
    if (n == static_cast<lua_Number>(_GLanguageType::zhCN) ||
        n == static_cast<lua_Number>(_GLanguageType::zhTW)) {
        // The number goes back unchanged, so the language reaches the script as a plain number.
        lua_pushnumber(L, n);
    } else {
        lua_pushnil(L);
    }
    // Both branches push exactly one value, so the caller receives one result even when it is nil.
    return 1;
}

// Puts IntToEnum into the enumeration's value table (behind its read-only proxy).
void AddIntToEnum(lua_State* L) {
    // How many values get pushed below depends on how far the checks succeed, so the height is
    // noted now and restored at the end.
    int top = lua_gettop(L);
    // Looks the enumeration up as a global, so it must have been registered already. When the
    // global is missing, this pushes nil.
    lua_getfield(L, LUA_GLOBALSINDEX, "_GLanguageType");
    // lua_getmetatable pushes nothing when it returns 0, so the nested lines run only with the
    // metatable on top of the stack.
    if (lua_getmetatable(L, -1)) {
        // Writing to _GLanguageType itself would meet the read-only proxy. The table behind it is
        // reached through the metatable's __index entry.
        lua_getfield(L, -1, "__index");
        // An __index entry may also be a function, and a field can only be set this way on a
        // table.
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, IntToEnum);
            // The function is on top and the value table just below it, hence -2. lua_setfield
            // pops the function and leaves the table in place.
            lua_setfield(L, -2, "IntToEnum");
        }
    }
    // Drops whatever was pushed on the path taken. Entered with 3 values, the full path leaves 6
    // (the global, its metatable and the value table), and this brings it back to 3.
    lua_settop(L, top);
}

// Binds a function by its address where its C++ signature suits scripts, and through a lambda
// where the callback, the list of exceptions or the returned list needs adapting. LuaOptional
// supplies the default for trailing arguments a script may leave out: the encoding of SaveString
// and LoadString, and the exceptions of CopyFolder.
void BindFileUtil(tw::LuaBinder& bind) {
    using Callback = FileUtil::DeleteCallback;  // nil or absent: no callback
    using Names = std::optional<std::vector<std::string>>;
    using tw::LuaOptional;
    bind.Class<FileUtil>("FileUtil",
                         "File and folder operations; a file-system failure raises an error naming the path "
                         "and the reason")
        .Constructor<>("An instance (its functions are all static)")
        .StaticMethod("CreateFile", &FileUtil::CreateFile,
                      {"Creates or replaces the file with the bytes", {"mFilePath", "mBytes"}})
        .StaticMethod("CheckFolder", &FileUtil::CheckFolder, {"True when the folder exists", {"mFolderPath"}})
        .StaticMethod("ClearFolder",
                      [](const std::string& folder, const Callback& onDelete) {
                          // By its help text the callback counts files only: removing the folder
                          // itself brings no further call.
                          FileUtil::ClearFolder(folder, onDelete);
                      },
                      {"ClearFiles, then deletes the folder; onDelete() runs once per deleted file",
                       {"mFolderPath", "mDeleteCallback"}})
        .StaticMethod(
            "ClearFiles",
            [](const std::string& folder, const Callback& onDelete) {
                // Three files spread over two subfolders give three calls, and both subfolders
                // remain.
                FileUtil::ClearFiles(folder, onDelete);
            },
            {"Deletes every file below the folder, keeping the folders; onDelete() runs once per file",
             {"mFolderPath", "mDeleteCallback"}})
        .StaticMethod("ChangeFileSuffixByFolder", &FileUtil::ChangeFileSuffixByFolder,
                      {"Gives every file below the folder matching the pattern the new last extension",
                       {"mTargetFolderPath", "mPattern", "mSuffix"}})
        .StaticMethod("CheckAndCreateFolder", &FileUtil::CheckAndCreateFolder,
                      {"Creates every missing folder along the path", {"mFolderPath"}})
        .StaticMethod("CheckFileInUse", &FileUtil::CheckFileInUse,
                      {"True (logged) when another holder keeps the file locked", {"mFilePath"}})
        .StaticMethod("GetFileText", &FileUtil::GetFileText,
                      {"The whole file as text (a byte-order mark selects UTF-16)", {"mFilePath"}})
        .StaticMethod("SaveString", &FileUtil::SaveString, LuaOptional(TextEncoding::Default),
                      {"Creates the folders, then replaces the file with the text in the encoding "
                       "(TextEncoding.Default unless given)",
                       {"mFilePath", "mContent", "mEncode"}})
        .StaticMethod(
            "LoadString", &FileUtil::LoadString, LuaOptional(TextEncoding::Default),
            {"The file's text read in the encoding; \"\" for a missing file", {"mFilePath", "mEncode"}})
        .StaticMethod("CopyFile", &FileUtil::CopyFile,
                      {"Copies the file, replacing the target", {"mSourceFilePath", "mTargetFilePath"}})
        .StaticMethod("CopyFolder",
                      [](const std::string& from, const std::string& to,
                         const std::vector<std::string>& except) { FileUtil::CopyFolder(from, to, &except); },
                      LuaOptional(std::vector<std::string>{}),
                      {"Copies the folder recursively, skipping the names of mExceptFiles at the top; "
                       "failures are logged",
                       {"mSourceFolderPath", "mTargetFolderPath", "mExceptFiles"}})
        .StaticMethod("GetFileNamesWithSuffix",
                      [](const std::string& folder, const std::string& suffix) -> Names {
                          // The declared return type is what turns the result into an optional
                          // list, so that finding nothing reaches the script as nil. A script has
                          // to test for nil before it takes the length or loops. The three lookups
                          // below follow the same pattern.
                          return FileUtil::GetFileNamesWithSuffix(folder, suffix);
                      },
                      {"Names of the files directly in the folder matching the pattern, or nil when none",
                       {"mFolderPath", "mPattern"}})
        .StaticMethod("GetAllFileNamesWithSuffix",
                      [](const std::string& folder, const std::string& suffix) -> Names {
                          // Names from different subfolders arrive in one list without their
                          // folders, so equal names can't be told apart. GetAllFilesWithSuffix
                          // keeps the paths.
                          return FileUtil::GetAllFileNamesWithSuffix(folder, suffix);
                      },
                      {"Names of the files in the folder and below matching the pattern, or nil when none",
                       {"mFolderPath", "mPattern"}})
        .StaticMethod(
            "GetFilesWithSuffix",
            [](const std::string& folder, const std::string& suffix) -> Names {
                return FileUtil::GetFilesWithSuffix(folder, suffix);
            },
            {"Full paths of the files directly in the folder matching the pattern, or nil when none",
             {"mFolderPath", "mPattern"}})
        .StaticMethod(
            "GetAllFilesWithSuffix",
            [](const std::string& folder, const std::string& suffix) -> Names {
                // With the same folder this gives /a/x.txt and /a/b/y.txt, the widest of the four
                // lookups.
                return FileUtil::GetAllFilesWithSuffix(folder, suffix);
            },
            {"Full paths of the files in the folder and below matching the pattern, or nil when none",
             {"mFolderPath", "mPattern"}});
    // The encodings SaveString and LoadString take (their usual names are accepted too).
    bind.Enum<TextEncoding>(
            "TextEncoding",
            "The encodings of FileUtil.SaveString and LoadString (their usual names are taken too)")
        .Value("Default", TextEncoding::Default, "UTF-8 without a byte-order mark")
        .Value("UTF8", TextEncoding::UTF8, "UTF-8 after the mark EF BB BF")
        .Value("Unicode", TextEncoding::Unicode, "UTF-16 little-endian after FF FE")
        .Value("BigEndianUnicode", TextEncoding::BigEndianUnicode, "UTF-16 big-endian after FE FF");
}

// Publishes values in two ways. Constant is handed the value while binding runs; StaticProperty is
// handed a function that fetches it when a script reads the name. A value that can be set or
// changed after binding belongs in the second form, or scripts would go on seeing the early one.
void BindConstants(tw::LuaBinder& bind) {
    // WEB_URL and TO_SERVER_SEEK come from the package's settings and frameworkRoot is put
    // together by a function, so these three use getters. With an APP_NAME of Demo and a data
    // folder of /data, APP_PREFIX would read Demo_ and frameworkRoot /data/Demo.
    bind.Class<_GConst>("_GConst", "The values the whole client agrees on (read-only)")
        .Constructor<>("An instance (its values are all static)")
        .Constant("FRAME_RATE", _GConst::FRAME_RATE, "The default frame rate")
        .Constant("APP_NAME", _GConst::APP_NAME, "The application's name")
        .Constant("APP_PREFIX", _GConst::APP_PREFIX, "APP_NAME and \"_\"")
        .Constant("EXT_NAME", _GConst::EXT_NAME, "The extension stripped from bundle names")
        .Constant("ASSET_DIR", _GConst::ASSET_DIR, "The built-in asset folder's name")
        .StaticProperty(
            "WEB_URL", [] { return _GConst::WEB_URL; },
            "The update server's base address (ends in \"/\"; the package's webUrl setting)")
        .Constant("FILE_VERSION_NAT", _GConst::FILE_VERSION_NAT, "The built-in version file's name")
        .Constant("FILE_VERSION_WEB", _GConst::FILE_VERSION_WEB, "The remote version file's name")
        .Constant("FIXED_OBJ_NAME", _GConst::FIXED_OBJ_NAME, "The name of the object the managers live under")
        .StaticProperty(
            "TO_SERVER_SEEK", [] { return _GConst::TO_SERVER_SEEK; },
            "The handshake text sent to the game server first (the package's toServerSeek setting)")
        .StaticProperty(
            "frameworkRoot", [] { return _GConst::frameworkRoot(); },
            "The application data folder, \"/\", APP_NAME");

    // These ids are what PushLayer, GetLayer and the layer form of AddUIPrefab take. The stacking
    // itself follows the order of the PushLayer calls, since each new layer goes on top: pushing
    // Third before First would leave First above it.
    bind.Class<_GLayer>("_GLayer", "The ids of the five UI layers, bottom to top")
        .Constructor<>("An instance (its values are all static)")
        .Constant("First", _GLayer::First, "The bottom layer")
        .Constant("Second", _GLayer::Second, "The second layer")
        .Constant("Third", _GLayer::Third, "The third layer")
        .Constant("Fourth", _GLayer::Fourth, "The fourth layer")
        .Constant("Fifth", _GLayer::Fifth, "The top layer");

    // GetWebVersionUrl joins its two parts without a separator, so it relies on WEB_URL ending in
    // a slash. DataPath brings its own slashes: a base of /data and a BundleResourcePath of ab
    // give /data/ab/, ready for a file name to be appended.
    bind.Class<_GPath>("_GPath", "The platform's name and the folders as scripts see them")
        .Constructor<>("An instance (its functions are all static)")
        .StaticMethod("GetPlatformName", &_GPath::GetPlatformName,
                      "\"Windows\" in the editor, else \"MacOS\", \"iOS\", \"Android\" or \"Windows\"")
        .StaticMethod("GetWebVersionUrl", &_GPath::GetWebVersionUrl, "WEB_URL followed by FILE_VERSION_WEB")
        .StaticMethod("GetDataPath", &_GPath::GetDataPath, "The application data folder")
        .StaticMethod("GetStreamingAssetsPath", &_GPath::GetStreamingAssetsPath,
                      "The built-in asset folder as a readable location (ends in \"/\")")
        .StaticProperty("BundleResourcePath", &_GPath::BundleResourcePath,
                        "The bundle folder's name below the base folder (\"\": the base folder itself)")
        .StaticProperty("DataPath", &_GPath::DataPath,
                        "The base folder (the writable data folder on the desktop and phones), \"/\", "
                        "BundleResourcePath, \"/\"");

    // The values named here and the condition in IntToEnum list the same languages and have to be
    // changed together.
    bind.Enum<_GLanguageType>(
            "_GLanguageType",
            "The languages of the language tables; IntToEnum(n) gives the value of an integer (nil for none)")
        .Value("zhCN", _GLanguageType::zhCN, "Simplified Chinese")
        .Value("zhTW", _GLanguageType::zhTW, "Traditional Chinese");
}

}  // namespace

// Runs the parts in a fixed order: the classes and enumerations are registered first, and the
// hand-written function is added to one of them afterwards.
void LuaBinds::BindGlobals(tw::LuaState& state) {
    tw::LuaBinder bind(state);
    BindFileUtil(bind);
    BindConstants(bind);
    // Has to follow BindConstants, which creates the _GLanguageType global that this looks up;
    // called earlier, it would find no table and add nothing. It works on the raw Lua stack, so it
    // takes the lua_State itself.
    AddIntToEnum(state.Raw());
    // Passes only a name, a signature, a result and a help text, no function. The callable itself
    // was put in place by AddIntToEnum on the line before, so the two must be kept in step.
    bind.RawFunction("_GLanguageType.IntToEnum", "(n: number)", "_GLanguageType or nil",
                     "The language of the integer; nil for any other value (a text such as \"1\" included)");
}

}  // namespace M_Logic
