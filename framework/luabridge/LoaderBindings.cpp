/*
 * Gives Lua access to the reference-counted loaders and to the manifest-based bundle manager. A
 * script obtains a loader through AutoNew, watches it through its properties or a callback, and
 * gives its use back with Release; the static collection calls then dispose of released loaders.
 * ResourceManager is a separate route that loads bundles by name, with no loader object for the
 * script to release. Script functions are wrapped in C++ callbacks that hold their own copy, since
 * they may be called long after the binding call has returned.
 */
#include "framework/luabridge/LoaderBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaBinder.h"
#include "framework/resources/AbstractResLoader.h"
#include "framework/resources/AssetBundleLoader.h"
#include "framework/resources/ResourceManager.h"

namespace M_Logic {

// AbstractResLoader is registered before AssetBundleLoader, which names it as its base and so
// shares its state properties, AddCallback and Release. ResourceManager builds on
// M_Core::BaseManager, which is not registered here.
void BindLoaders(tw::LuaState& state) {
    using M_Delete::AbstractResLoader;
    using M_Delete::AssetBundleLoader;
    using M_Delete::ResourceManager;
    using Fn = const tw::LuaFunction&;
    using Text = const std::string&;
    tw::LuaBinder bind(state);
    // The properties only read the loader; a script changes its life through Release and
    // ForceDispose. Release gives back one user and, without gcNow, leaves the disposal to a later
    // collection. ForceDispose ignores the count, so other holders of the same shared loader lose
    // it as well.
    bind.Class<AbstractResLoader>("M_Delete.AbstractResLoader",
                                  "A loader shared by URL and counted by reference (base of the loaders)")
        .StaticMethod("DoGarbageCollect", &AbstractResLoader::DoGarbageCollect, "Disposes every released loader")
        .StaticMethod("CheckGcCollect", &AbstractResLoader::CheckGcCollect,
                      "DoGarbageCollect, at most once per GcIntervalTime seconds of game time")
        .StaticProperty("GcIntervalTime", &AbstractResLoader::GcIntervalTime,
                        "Seconds between collections: 1 in the editor, else 5 in debug mode and 10 otherwise")
        .Property("url", [](const AbstractResLoader& l) { return l.Url; }, "The URL it loads, its key in the pool")
        .Property("refCount", [](const AbstractResLoader& l) { return l.RefCount; }, "Its users")
        .Property("isCompleted", &AbstractResLoader::IsCompleted, "True once the load has finished")
        .Property("isError", &AbstractResLoader::IsError, "True when it finished without a usable result")
        .Property("isSuccess", &AbstractResLoader::IsSuccess, "True with a result while in use")
        .Property("isReadyDisposed", [](const AbstractResLoader& l) { return l.IsReadyDisposed; },
                  "True while released and waiting for the collection")
        .Property("progress", [](const AbstractResLoader& l) { return l.Progress(); }, "0..1")
        .Property("result", &AbstractResLoader::AsyncResult, "The loaded object, or nil")
        .Property("finishUsedTime", &AbstractResLoader::FinishUsedTime, "Seconds the load took; -1 before the end")
        .Method("AddCallback",
                [](AbstractResLoader& l, Fn fn) {
                    // The lambda captures fn by value, because the argument is only a reference
                    // that may be gone when the load finishes. A nil function registers nothing,
                    // so no empty call is made at the finish.
                    if (fn) l.AddCallback([fn](bool ok, const std::shared_ptr<tw::Object>& r) { fn.Call(ok, r); });
                },
                {"fn(isOk, result) at the finish, at once when it has finished", {"callback"}})
        .Method("Release", [](AbstractResLoader& l, bool gcNow) { l.Release(gcNow); }, tw::LuaOptional(false),
                {"One user less; with gcNow a collection runs at once", {"gcNow"}})
        .Method("ForceDispose", [](AbstractResLoader& l) { l.ForceDispose(); },
                "Disposes it now whatever its count (warned unless the count is 1)");
    // Two AutoNew calls with one URL share a loader that counts two users, so each caller owes one
    // Release. A loader made with forceCreateNew lies outside the pool, and a later AutoNew for
    // the same URL does not find it.
    bind.Class<AssetBundleLoader, AbstractResLoader>("M_Delete.AssetBundleLoader",
                                                     "The counted loader of one bundle file by path or URL")
        .StaticMethod(
            "AutoNew",
            [](Text url, Fn fn, bool forceCreateNew) {
                AbstractResLoader::LoaderDelgate callback;
                // Without a script function the callback stays empty, so AutoNew receives no
                // wrapper around nil. The optional arguments make AutoNew(url) the same as
                // AutoNew(url, nil, false).
                if (fn) callback = [fn](bool ok, const std::shared_ptr<tw::Object>& r) { fn.Call(ok, r); };
                return AbstractResLoader::AutoNew<AssetBundleLoader>(url, std::move(callback), forceCreateNew);
            },
            tw::LuaOptional(tw::LuaFunction(), false),
            {"The URL's shared loader (made on first use) with one more user; fn(ok, bundle) at its finish; "
             "forceCreateNew makes one outside the pool",
             {"url", "callback", "forceCreateNew"}})
        .StaticMethod("GetCount", [] { return static_cast<double>(AbstractResLoader::GetCount<AssetBundleLoader>()); },
                      "Pooled bundle loaders")
        .StaticMethod("GetRefCount", [](Text url) { return AbstractResLoader::GetRefCount<AssetBundleLoader>(url); },
                      {"Users of the URL's loader; 0 without one", {"url"}})
        .Property("bundle", &AssetBundleLoader::Bundle, "The opened Engine.AssetBundle, or nil");
    // LoadAssetBundle, LoadAsset and LoadPrefab take bundle names, not the URLs that the loaders
    // above use as keys. LoadAsset always asks for AssetKind::Any, so scripts select an object by
    // its name alone and cannot narrow the search by type.
    bind.Class<ResourceManager, M_Core::BaseManager>(
            "M_Delete.ResourceManager", "Bundles of the data folder over the engine's bundle manifest, dependencies first")
        .Method("Initialize", &ResourceManager::Initialize, "Reads the manifest bundle when the data folder has one")
        .Method("SetVariants", [](ResourceManager& m, const std::vector<std::string>& v) { m.SetVariants(v); },
                {"Variant names, most preferred first", {"variants"}})
        .Method("LoadAssetBundle", [](ResourceManager& m, Text name) { return m.LoadAssetBundle(name); },
                {"The bundle \"<name>.u3d\", read after its dependencies; nil when it can't be read", {"abname"}})
        .Method("LoadAsset",
                [](ResourceManager& m, Text bundle, Text name) { return m.LoadAsset(bundle, name, tw::AssetKind::Any); },
                {"The object of that name in the bundle, or nil", {"abname", "assetname"}})
        .Method("LoadPrefab",
                [](ResourceManager& m, Text bundle, const std::vector<std::string>& names, Fn fn) {
                    m.LoadPrefab(bundle, names, [fn](const std::vector<tw::Template*>& found) {
                        // The test sits inside the callback, so a nil function still lets the load
                        // run and only drops its result. AddCallback above differs: there nil
                        // skips the registration altogether. The list holds only the names that
                        // exist, so its positions may not match those of assetNames: asking for A,
                        // B, C without a B gives A and C.
                        if (fn) fn.Call(found);
                    });
                },
                {"fn(templates) with the templates of the names that exist, in order", {"abName", "assetNames", "func"}});
}

}  // namespace M_Logic
