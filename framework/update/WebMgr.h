#pragma once
// WebMgr: the application's web request manager (_G.webMgr). Its getters wrap the GETs of
// CoreWebMgr and hand the result to a typed action, only when the request succeeded; on failure
// they call nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/TypeName.h"
#include "framework/update/CoreWebMgr.h"

namespace M_Logic {

class WebMgr : public M_Core::CoreWebMgr {
public:
    TW_TYPE_NAME("M_Logic.WebMgr")

    void GetWebString(const std::string& mUrl, std::function<void(const std::string&)> mAction);
    void GetWebBytes(const std::string& mUrl, std::function<void(const std::vector<uint8_t>&)> mAction);
    void GetWebTexture(const std::string& mUrl, std::function<void(const std::shared_ptr<tw::Texture>&)> mAction);
    void GetWebAudioClip(const std::string& mUrl, int32_t mAudioType,
                         std::function<void(const std::shared_ptr<tw::AudioClip>&)> mAction);
    void GetWebAssetBundle(const std::string& mUrl,
                           std::function<void(const std::shared_ptr<tw::AssetBundle>&)> mAction);
};

}  // namespace M_Logic
