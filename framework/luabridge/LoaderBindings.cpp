#include "framework/luabridge/LoaderBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaBinder.h"
#include "framework/resources/AbstractResLoader.h"
#include "framework/resources/AssetBundleLoader.h"
#include "framework/resources/ResourceManager.h"

namespace M_Logic {

void BindLoaders(tw::LuaState& state) {
    using M_Delete::AbstractResLoader;
    using M_Delete::AssetBundleLoader;
    using M_Delete::ResourceManager;
    using Fn = const tw::LuaFunction&;
    using Text = const std::string&;
    tw::LuaBinder bind(state);
    bind.Class<AbstractResLoader>("M_Delete.AbstractResLoader")
        .StaticMethod("DoGarbageCollect", &AbstractResLoader::DoGarbageCollect)
        .StaticMethod("CheckGcCollect", &AbstractResLoader::CheckGcCollect)
        .StaticProperty("GcIntervalTime", &AbstractResLoader::GcIntervalTime)
        .Property("url", [](const AbstractResLoader& l) { return l.Url; })
        .Property("refCount", [](const AbstractResLoader& l) { return l.RefCount; })
        .Property("isCompleted", &AbstractResLoader::IsCompleted)
        .Property("isError", &AbstractResLoader::IsError)
        .Property("isSuccess", &AbstractResLoader::IsSuccess)
        .Property("isReadyDisposed", [](const AbstractResLoader& l) { return l.IsReadyDisposed; })
        .Property("progress", [](const AbstractResLoader& l) { return l.Progress(); })
        .Property("result", &AbstractResLoader::AsyncResult)
        .Property("finishUsedTime", &AbstractResLoader::FinishUsedTime)
        // fn(isOk, result): at once when the load has finished.
        .Method("AddCallback",
                [](AbstractResLoader& l, Fn fn) {
                    if (fn) l.AddCallback([fn](bool ok, const std::shared_ptr<tw::Object>& r) { fn.Call(ok, r); });
                })
        .Method("Release", [](AbstractResLoader& l, bool gcNow) { l.Release(gcNow); }, tw::LuaOptional(false))
        .Method("ForceDispose", [](AbstractResLoader& l) { l.ForceDispose(); });
    bind.Class<AssetBundleLoader, AbstractResLoader>("M_Delete.AssetBundleLoader")
        .StaticMethod(
            "AutoNew",
            [](Text url, Fn fn, bool forceCreateNew) {
                AbstractResLoader::LoaderDelgate callback;
                if (fn) callback = [fn](bool ok, const std::shared_ptr<tw::Object>& r) { fn.Call(ok, r); };
                return AbstractResLoader::AutoNew<AssetBundleLoader>(url, std::move(callback), forceCreateNew);
            },
            tw::LuaOptional(tw::LuaFunction(), false))
        .StaticMethod("GetCount", [] { return static_cast<double>(AbstractResLoader::GetCount<AssetBundleLoader>()); })
        .StaticMethod("GetRefCount", [](Text url) { return AbstractResLoader::GetRefCount<AssetBundleLoader>(url); })
        .Property("bundle", &AssetBundleLoader::Bundle);
    bind.Class<ResourceManager, M_Core::BaseManager>("M_Delete.ResourceManager")
        .Method("Initialize", &ResourceManager::Initialize)
        .Method("SetVariants", [](ResourceManager& m, const std::vector<std::string>& v) { m.SetVariants(v); })
        .Method("LoadAssetBundle", [](ResourceManager& m, Text name) { return m.LoadAssetBundle(name); })
        .Method("LoadAsset", [](ResourceManager& m, Text bundle,
                                Text name) { return m.LoadAsset(bundle, name, tw::AssetKind::Any); })
        // fn(list of templates) with those of the names that exist, in order.
        .Method("LoadPrefab", [](ResourceManager& m, Text bundle, const std::vector<std::string>& names, Fn fn) {
            m.LoadPrefab(bundle, names, [fn](const std::vector<tw::Template*>& found) {
                if (fn) fn.Call(found);
            });
        });
}

}  // namespace M_Logic
