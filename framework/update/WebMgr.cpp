/*
 * Each getter wraps the caller's action in a callback for the matching base class request and
 * takes one kind of result out of the handler. The success flag is tested before the handler is
 * touched. An empty action is accepted: the request is still sent and its result dropped.
 */
#include "framework/update/WebMgr.h"

namespace M_Logic {

using Handler = std::shared_ptr<tw::DownloadHandler>;

void WebMgr::GetWebString(const std::string& mUrl, std::function<void(const std::string&)> mAction) {
    // The action is captured by value, so it stays usable after the getter has returned.
    SendWebGet(mUrl, [mAction](bool success, const Handler& handler) {
        if (success && mAction) mAction(handler->Text());
    });
}

void WebMgr::GetWebBytes(const std::string& mUrl, std::function<void(const std::vector<uint8_t>&)> mAction) {
    SendWebGet(mUrl, [mAction](bool success, const Handler& handler) {
        if (!success || !mAction) return;
        auto bytes = handler->Bytes();
        // The action receives a temporary vector that ends with the call, so one that needs the
        // bytes later must copy them.
        mAction(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    });
}

void WebMgr::GetWebTexture(const std::string& mUrl,
                           std::function<void(const std::shared_ptr<tw::Texture>&)> mAction) {
    SendWebGetTexture(mUrl, [mAction](bool success, const Handler& handler) {
        if (success && mAction) mAction(handler->GetTexture());
    });
}

void WebMgr::GetWebAudioClip(const std::string& mUrl, int32_t mAudioType,
                             std::function<void(const std::shared_ptr<tw::AudioClip>&)> mAction) {
    SendWebGetAudioClip(mUrl, mAudioType, [mAction](bool success, const Handler& handler) {
        if (success && mAction) mAction(handler->GetAudioClip());
    });
}

void WebMgr::GetWebAssetBundle(const std::string& mUrl,
                               std::function<void(const std::shared_ptr<tw::AssetBundle>&)> mAction) {
    SendWebGetAssetBundle(mUrl, [mAction](bool success, const Handler& handler) {
        if (success && mAction) mAction(handler->GetAssetBundle());
    });
}

}  // namespace M_Logic
