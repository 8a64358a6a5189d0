#pragma once
// CoreWebMgr: HTTP requests for scripts and tools, one at a time, each a routine across frames:
// GET of text or bytes, of an image, of an audio clip and of an asset bundle; POST of text, of a
// form or of raw bytes; PUT of bytes or text. Every request has the same time-out (40 seconds
// unless the setting says otherwise) and one rule of success: no transport or HTTP error and the
// status exactly 200 (and, for the decoded kinds, a response that decodes). A transport or HTTP
// error, or a response that doesn't decode, logs "WebRequest 出错 : " and the reason once.
//
// A Send… with an empty URL, or while a request is in flight (isStart), returns at once: nothing
// is sent and its callback is never called. Otherwise the callback gets (success, the response)
// once; isStart is already false by then, so it may send the next request itself. The response is
// valid only while the callback runs: it is disposed right after the callback returns (a decoded
// texture, clip or bundle the callback keeps stays alive).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DownloadHandler.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/http/WebRequest.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreWebMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreWebMgr")

    // Seconds a request may take before it fails with a time-out.
    static constexpr float TIME_OUT = 40.0f;
    using WebCallback = std::function<void(bool success, const std::shared_ptr<tw::DownloadHandler>& handler)>;

    ~CoreWebMgr() override;

    bool isStart() const { return _isStart; }
    void setIsStart(bool value) { _isStart = value; }
    // The time-out of the requests sent from now on; 0 or less waits without limit.
    float timeOut() const { return _timeOut; }
    void setTimeOut(float seconds) { _timeOut = seconds; }

    void SendWebGet(const std::string& mUrl, WebCallback mCbFunc);
    void SendWebGetTexture(const std::string& mUrl, WebCallback mCbFunc);
    // mAudioType: the encoding the response must have (tw::AudioType; Unknown takes any).
    void SendWebGetAudioClip(const std::string& mUrl, int32_t mAudioType, WebCallback mCbFunc);
    void SendWebGetAssetBundle(const std::string& mUrl, WebCallback mCbFunc);
    // The text as UTF-8 bytes, then as the byte POST.
    void SendWebPost(const std::string& mUrl, const std::string& mPostData, WebCallback mCbFunc);
    // An HTML form: one text field per pair, in the map's order.
    void SendWebPost(const std::string& mUrl, const std::map<std::string, std::string>& mDic, WebCallback mCbFunc);
    // The bytes raw, with "Content-Type: application/json;charset=utf-8".
    void SendWebPost(const std::string& mUrl, const std::vector<uint8_t>& mBytes, WebCallback mCbFunc);
    // The bytes raw, no header set.
    void SendWebPut(const std::string& mUrl, const std::vector<uint8_t>& mBytes, WebCallback mCbFunc);
    void SendWebPut(const std::string& mUrl, const std::string& mPutData, WebCallback mCbFunc);

    // The download progress (0..1) of the request in flight; 0 when none is.
    float GetDownloadProgress() const;

private:
    // Whether a request may start now (a URL and nothing in flight).
    bool __CanSend(const std::string& mUrl) const;
    void __Send(std::shared_ptr<tw::WebRequest> mRequest, tw::DownloadKind mKind, WebCallback mCbFunc,
                tw::AudioType mAudioType = tw::AudioType::Unknown,
                uint32_t mChecksum = tw::DownloadHandler::kNoChecksum);
    tw::Routine __Request(std::shared_ptr<tw::DownloadHandler> mHandler, WebCallback mCbFunc);

    bool _isStart = false;
    float _timeOut = TIME_OUT;
    std::shared_ptr<tw::WebRequest> _webRequest;
};

}  // namespace M_Core
