/*
 * Loads one bundle over the network or from a file, chosen by the URL, and ends both ways in
 * __Finish, which passes the result to OnFinish. The requests hold the loader only weakly, so a
 * running load does not keep a disposed loader alive, and an answer that comes after its
 * destruction is ignored. DoDispose unloads the bundle.
 */
#include "framework/resources/AssetBundleLoader.h"

#include "engine/assets/DownloadHandler.h"
#include "engine/http/WebRequest.h"
#include "engine/platform/Log.h"
#include "engine/platform/PackageUrl.h"

namespace M_Delete {

void AssetBundleLoader::Init(const std::string& url, const std::vector<std::any>& args) {
    // Comes first, so that its reset cannot wipe progress or a result the load reports.
    AbstractResLoader::Init(url, args);
    std::weak_ptr<AbstractResLoader> weak = weak_from_this();
    if (tw::IsRemoteUrl(url)) {
        auto request = tw::WebRequest::Get(url);
        request->SetTimeout(TIME_OUT);
        request->OnProgress([weak](float p) {
            // A p of 1 gives 0.999; OnFinish sets 1 once the bundle has been opened.
            if (auto self = weak.lock()) self->SetProgress(p * 0.999f);
        });
        request->OnCompleted([weak, request] {
            auto self = std::static_pointer_cast<AssetBundleLoader>(weak.lock());
            if (!self) return;
            if (!request->Error().empty()) {
                tw::EngineLog::Error("AssetBundleLoader: " + request->Error());
                return self->__Finish(nullptr);
            }
            auto bytes = request->Bytes();
            self->__Finish(
                tw::AssetBundle::LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), request->Url()));
        });
        request->Send();
        return;
    }
    auto read = tw::AssetBundle::LoadFromFileAsync(url);
    read->OnProgress([weak](float p) {
        if (auto self = weak.lock()) self->SetProgress(p * 0.999f);
    });
    read->OnCompleted([weak, read] {
        if (auto self = std::static_pointer_cast<AssetBundleLoader>(weak.lock())) self->__Finish(read->TakeBundle());
    });
}

void AssetBundleLoader::__Finish(std::unique_ptr<tw::AssetBundle> mBundle) {
    // A null bundle becomes a null object, which OnFinish reports as failure.
    OnFinish(std::shared_ptr<tw::Object>(std::move(mBundle)));
}

void AssetBundleLoader::DoDispose() {
    if (tw::AssetBundle* bundle = Bundle()) bundle->Unload(true);
    ResultObject.reset();
}

}  // namespace M_Delete
