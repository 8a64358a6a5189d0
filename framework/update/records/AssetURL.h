/*
 * Gives each version file, manifest and bundle its address as text, so that the choice between
 * package, patch folder and server is made by which builder the caller picks. GetAssetFullName
 * supplies the last part of both GetRemoteAssetPath and GetAssetLoadPath, so a bundle keeps one
 * file name on the server and on the device. The server keeps its version file above the version
 * folders, and the manifest and bundles inside them. The members are static and hold no changing
 * state, so the builders need no set order of calls.
 */
#pragma once
// AssetURL: where the version files and asset bundles live (the copy built into the package,
// the patch directory in writable storage, the update server), the naming constants of the
// bundle build, and the per-kind load rules. Every path is built by joining texts; nothing
// here touches the file system or the network.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "framework/update/records/AssetDefine.h"
#include "framework/update/records/AssetType.h"

// Needs no object. The string constants are built during program start, so the constructor of
// another static object can rely on them only where this header is included above that object.
class AssetURL {
public:
    using AssetType = M_Core::AssetType;
    using AssetDefine = M_Core::AssetDefine;
    using AssetTypeComparer = M_Core::AssetTypeComparer;

    // --- directory roots, from the application's current folders
    // "jar:file://" + data path + "!/assets/bundles": the package's bundle folder, read by the
    // package reader whether the package is a folder or a zip file.
    static std::string LOCAL_DIR_PATH();
    // The persistent data path + "/bundles".
    static std::string PATCH_DIR_PATH();

    // --- file and bundle names
    static inline const std::string FILE_APPINFO = "app.txt";
    // On the server this file lies directly under {subTag}, with no version in its path, so it can
    // be fetched before the server's version is known.
    static inline const std::string FILE_VERSIONINFO = "version.txt";
    // On the server the manifest lies one level deeper than the version file, inside the {version}
    // folder, so the manifests of several versions can stand side by side.
    static inline const std::string FILE_ASSETMANIFEST = "manifest.json";
    // The same word ends LOCAL_DIR_PATH and PATCH_DIR_PATH, and DevPackage.cpp spells out
    // "assets/bundles" for itself, so a new value here has to be matched in those places.
    static inline const std::string ASSETBUNDLE_DIR = "bundles";
    // DevPackage looks for the loose scripts in the Lua folder below this one.
    static inline const std::string ASSETBUNDLE_RAW_DIR = "BundleResources";
    // The dot is part of the value, so it joins straight onto a hash: "AB12" becomes
    // "ab12.kelpo3d". It is lower case already, so the lower-casing in GetAssetFullName changes
    // only the hash.
    static inline const std::string ASSET_EXT_Bundle = ".kelpo3d";
    static inline const std::string LUA_ASSET_NAME_32 = "lua32";
    static inline const std::string LUA_ASSET_NAME_64 = "lua64";
    static inline const std::string SHADER_ASSET_NAME = "shader";
    static inline const std::string SYSTEM_FONT_NAME = "heiti";
    static inline const std::string SYSTEM_BOLD_FONT_NAME = "boldheiti";
    // Not the same as ASSET_DIR_Lua: the raw pair is "Lua" with ".lua", the source pair further
    // down is "Luas" with ".lua.bytes". Mixing the pairs gives a path in neither layout.
    static inline const std::string Asset_Raw_Dir_Lua = "Lua";
    static inline const std::string Asset_Raw_Ext_Lua = ".lua";

    // --- source folders (relative to the source asset root) and extensions by asset kind
    static inline const std::string ASSET_DIR_Shader = "Shader";
    // In this group a folder has no slash at either end and an extension starts with its dot, so a
    // path is folder + "/" + name + extension, for example "Shader/Glow.shader".
    static inline const std::string ASSET_EXT_Shader = ".shader";
    static inline const std::string ASSET_DIR_Lua = "Luas";
    // A double extension: removing only the last part of "main.lua.bytes" leaves "main.lua", not
    // "main".
    static inline const std::string ASSET_EXT_Lua = ".lua.bytes";
    static inline const std::string ASSET_DIR_Scene = "Scenes";
    // Also the beginning of the bundle extension ".kelpo3d". A test on the end of a name tells the
    // two apart, but a search for this text inside a name finds both.
    static inline const std::string ASSET_EXT_Scene = ".kelpo";
    // Scene prefabs lie outside ASSET_DIR_Scene, so a walk of "Scenes" does not meet them.
    static inline const std::string ASSET_DIR_Scene_Prefab = "Prefab/Scene";
    static inline const std::string ASSET_EXT_Scene_Prefab = ".prefab";
    // This folder and the other "Scenes/_..." folders are inside ASSET_DIR_Scene. A recursive walk
    // of "Scenes" meets them too, and the extension has to sort the scenes out.
    static inline const std::string ASSET_DIR_Scene_Skybox = "Scenes/_Skybox";
    static inline const std::string ASSET_EXT_Scene_Skybox = ".mat";
    static inline const std::string ASSET_DIR_Scene_Cubemap = "Scenes/_Cubemap";
    static inline const std::string ASSET_EXT_Scene_Cubemap = ".exr";
    static inline const std::string ASSET_DIR_Scene_Water = "Scenes/_Water";
    // The same extension as the skybox kind, so only the folder tells a water material from a
    // skybox material.
    static inline const std::string ASSET_EXT_Scene_Water = ".mat";
    static inline const std::string ASSET_DIR_Scene_BG = "Scenes/_BG";
    static inline const std::string ASSET_EXT_Scene_BG = ".tga";
    static inline const std::string ASSET_DIR_Scene_Terrain_Prefab = "Scenes/_Terrain/Prefab";
    static inline const std::string ASSET_EXT_Scene_Terrain_Prefab = ".prefab";
    static inline const std::string ASSET_DIR_Scene_Terrain_Texture = "Scenes/_Terrain/Texture";
    static inline const std::string ASSET_EXT_Scene_Terrain_Texture = ".png";
    // Prefabs, models and textures of buildings have separate subfolders below "Scenes/_Building",
    // each paired with its own extension.
    static inline const std::string ASSET_DIR_Scene_Building_Prefab = "Scenes/_Building/Prefab";
    static inline const std::string ASSET_EXT_Scene_Building_Prefab = ".prefab";
    static inline const std::string ASSET_DIR_Scene_Building_Model = "Scenes/_Building/FBX";
    static inline const std::string ASSET_EXT_Scene_Building_Model = ".fbx";
    static inline const std::string ASSET_DIR_Scene_Building_Texture = "Scenes/_Building/Texture";
    static inline const std::string ASSET_EXT_Scene_Building_Texture = ".tga";
    static inline const std::string ASSET_DIR_Audio = "Audio";
    static inline const std::string ASSET_EXT_Audio = ".mp3";
    static inline const std::string ASSET_DIR_Effect = "Prefab/FX";
    // Several kinds share ".prefab", so the extension alone never settles the kind of a prefab;
    // the folder has to be compared as well.
    static inline const std::string ASSET_EXT_Effect = ".prefab";
    static inline const std::string ASSET_DIR_UI_Prefab = "UI/Prefab";
    static inline const std::string ASSET_EXT_UI_Prefab = ".prefab";
    static inline const std::string ASSET_DIR_UI_Texture = "UI/Texture";
    static inline const std::string ASSET_EXT_UI_Texture = ".png";
    // UI sprites and UI textures are both ".png" files; a picture's kind follows from which of the
    // two folders holds it.
    static inline const std::string ASSET_DIR_UI_Sprite = "UI/Sprite";
    static inline const std::string ASSET_EXT_UI_Sprite = ".png";
    static inline const std::string ASSET_DIR_Font_System = "Font/System";
    static inline const std::string ASSET_EXT_Font_System = ".otf";
    static inline const std::string ASSET_DIR_Font_Bitmap = "Font/BmFont";
    static inline const std::string ASSET_EXT_Font_Bitmap = ".fontsettings";
    static inline const std::string ASSET_DIR_Animator = "Animator";
    static inline const std::string ASSET_EXT_Animator = ".controller";
    // The avatar animator, texture and material folders are nested in this one, so a recursive
    // search for avatar prefabs must also check for ".prefab".
    static inline const std::string ASSET_DIR_Avatar_Prefab = "Prefab/Avatar";
    static inline const std::string ASSET_EXT_Avatar_Prefab = ".prefab";
    // Shares ".controller" with ASSET_DIR_Animator but has its own folder, so a search of
    // "Animator" does not find avatar controllers.
    static inline const std::string ASSET_DIR_Avatar_Animator = "Prefab/Avatar/AnimatorController";
    static inline const std::string ASSET_EXT_Avatar_Animator = ".controller";
    static inline const std::string ASSET_DIR_Avatar_Texture = "Prefab/Avatar/Texture";
    static inline const std::string ASSET_EXT_Avatar_Texture = ".tga";
    static inline const std::string ASSET_DIR_Avatar_Material = "Prefab/Avatar/Material";
    static inline const std::string ASSET_EXT_Avatar_Material = ".mat";
    static inline const std::string ASSET_DIR_Config_Binary = "Config/Binary";
    // Also the tail of ASSET_EXT_Lua: "main.lua.bytes" passes a test for ".bytes", so the folder
    // must be checked too.
    static inline const std::string ASSET_EXT_Config_Binary = ".bytes";
    static inline const std::string ASSET_DIR_Config_Json = "Config/Json";
    static inline const std::string ASSET_EXT_Config_Json = ".json";
    static inline const std::string ASSET_DIR_Config_Scriptable = "Config/Scriptable";
    static inline const std::string ASSET_EXT_Config_Scriptable = ".asset";
    static inline const std::string ASSET_DIR_Config_SceneLogic = "Config/SceneLogic";
    static inline const std::string ASSET_EXT_Config_SceneLogic = ".prefab";
    // Entities repeat the avatar layout: prefabs at the top, with textures, materials and animator
    // controllers in nested folders.
    static inline const std::string ASSET_DIR_Entity_Prefab = "Prefab/Entity";
    static inline const std::string ASSET_EXT_Entity_Prefab = ".prefab";
    static inline const std::string ASSET_DIR_Entity_Texture = "Prefab/Entity/Texture";
    static inline const std::string ASSET_EXT_Entity_Texture = ".tga";
    static inline const std::string ASSET_DIR_Entity_Material = "Prefab/Entity/Material";
    static inline const std::string ASSET_EXT_Entity_Material = ".mat";
    static inline const std::string ASSET_DIR_Entity_Animator = "Prefab/Entity/AnimatorController";
    static inline const std::string ASSET_EXT_Entity_Animator = ".controller";

    // --- builders
    static int32_t GetVersionCode(int32_t major, int32_t minor, int32_t patch);
    // "{appName}_{platform}_{tag}_{channel}_v{major}.{minor}.{patch}.apk" (tag before channel).
    static std::string GetAppPackageName(const std::string& appName, const std::string& platform,
                                         const std::string& channel, const std::string& tag, int32_t major,
                                         int32_t minor, int32_t patch);
    // App info has this local builder only; no patch or server path for it is declared here.
    static std::string GetLocalAppInfoFilePath();
    static std::string GetLocalVersionInfoFilePath();
    // The patch copy is separate from the package's copy, so a caller that wants the version in
    // use has to decide between the two.
    static std::string GetPatchVersionInfoFilePath();
    // {url}/{name}/{platform}/{tag}/{subTag}/version.txt; url is used unchanged.
    static std::string GetRemoteVersionInfoFilePath(const std::string& url, const std::string& name,
                                                    const std::string& platform, const std::string& tag,
                                                    const std::string& subTag);
    static std::string GetLocalAssetManifestFilePath();
    // Takes no version, so the path stays the same from one update to the next, and a manifest
    // written here takes the place of the one before.
    static std::string GetPatchAssetManifestFilePath();
    // {url}/{name}/{platform}/{tag}/{subTag}/{version}/manifest.json
    static std::string GetRemoteAssetManifestFilePath(const std::string& url, const std::string& name,
                                                      const std::string& platform, const std::string& tag,
                                                      const std::string& subTag, const std::string& version);
    // {url}/{name}/{platform}/{tag}/{subTag}/{version}/{GetAssetFullName(hash)}
    static std::string GetRemoteAssetPath(const std::string& url, const std::string& name,
                                          const std::string& platform, const std::string& tag,
                                          const std::string& subTag, const std::string& version,
                                          const std::string& hash);
    // hash + ".kelpo3d", lower-cased as a whole.
    static std::string GetAssetFullName(const std::string& hash);
    // (PATCH_DIR_PATH if isPatch, else LOCAL_DIR_PATH) + "/" + GetAssetFullName(hash)
    static std::string GetAssetLoadPath(const std::string& hash, bool isPatch);

    using AssetDefineDict = std::unordered_map<AssetType, AssetDefine, AssetTypeComparer, AssetTypeComparer>;
    // A new table of the ten kinds' load rules.
    static AssetDefineDict GetAssetDefineDict();
};
