#pragma once
// AssetBundleLoader: the counted loader of one bundle file by URL (a path, file://, jar:file://,
// or http(s), fetched with a 40-second time-out). Its result is the opened Engine.AssetBundle;
// disposal unloads the bundle with every object taken from it.
//
//   auto loader = AbstractResLoader::AutoNew<AssetBundleLoader>(url, [](bool ok, auto& bundle) { ... });
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "framework/resources/AbstractResLoader.h"

namespace M_Delete {

class AssetBundleLoader : public AbstractResLoader {
public:
    static constexpr const char* kTypeName = "M_Delete.AssetBundleLoader";
    static constexpr double TIME_OUT = 40;

    // The loaded bundle; null before the finish or on failure.
    tw::AssetBundle* Bundle() const { return dynamic_cast<tw::AssetBundle*>(ResultObject.get()); }

    void Init(const std::string& url, const std::vector<std::any>& args) override;
    void DoDispose() override;

private:
    void __Finish(std::unique_ptr<tw::AssetBundle> mBundle);
};

}  // namespace M_Delete
