/*
 * Runs one web request at a time from sending to callback. Each Send method passes the gate in
 * __CanSend, builds its request and hands it to __Send, which stores it, makes the matching
 * handler and starts the __Request routine. That routine raises _isStart, waits for the transfer,
 * decodes a 200 answer and reports the outcome. The text overloads only convert to bytes and leave
 * the gate to the byte overloads.
 */
#include "framework/update/CoreWebMgr.h"

#include "engine/platform/Log.h"
#include "framework/update/LoggableUrl.h"

namespace M_Core {

namespace {

// Disposes the request and its response when the routine ends, however it ends: after the
// callback, by an exception out of it, or with the manager's object.
struct DisposeAtEnd {
    // Both pointers must be set, because the destructor uses them without a test.
    std::shared_ptr<tw::WebRequest> request;
    std::shared_ptr<tw::DownloadHandler> handler;
    ~DisposeAtEnd() {
        handler->Dispose();
        request->Dispose();
    }
};

}  // namespace

CoreWebMgr::~CoreWebMgr() {
    // Only a request not yet released by its routine is still held here.
    if (_webRequest) _webRequest->Dispose();
}

bool CoreWebMgr::__CanSend(const std::string& mUrl) const {
    // Tested before a request object is built, so a refused call leaves the running request and
    // its handler untouched.
    return !mUrl.empty() && !_isStart;
}

void CoreWebMgr::SendWebGet(const std::string& mUrl, WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    __Send(tw::WebRequest::Get(mUrl), tw::DownloadKind::Buffer, std::move(mCbFunc));
}

void CoreWebMgr::SendWebGetTexture(const std::string& mUrl, WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    __Send(tw::WebRequest::Get(mUrl), tw::DownloadKind::Texture, std::move(mCbFunc));
}

void CoreWebMgr::SendWebGetAudioClip(const std::string& mUrl, int32_t mAudioType, WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    __Send(tw::WebRequest::Get(mUrl), tw::DownloadKind::AudioClip, std::move(mCbFunc),
           static_cast<tw::AudioType>(mAudioType));
}

void CoreWebMgr::SendWebGetAssetBundle(const std::string& mUrl, WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    // The audio type is passed only to reach the checksum parameter behind it.
    __Send(tw::WebRequest::Get(mUrl), tw::DownloadKind::AssetBundle, std::move(mCbFunc), tw::AudioType::Unknown,
           0xFFFFFFFFu);
}

void CoreWebMgr::SendWebPost(const std::string& mUrl, const std::string& mPostData, WebCallback mCbFunc) {
    // Texts are UTF-8 already: their bytes are the body.
    SendWebPost(mUrl, std::vector<uint8_t>(mPostData.begin(), mPostData.end()), std::move(mCbFunc));
}

void CoreWebMgr::SendWebPost(const std::string& mUrl, const std::map<std::string, std::string>& mDic,
                             WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    // A std::map iterates by sorted key, so fields inserted as "b" then "a" are passed on as "a",
    // "b".
    std::vector<std::pair<std::string, std::string>> fields(mDic.begin(), mDic.end());
    __Send(tw::WebRequest::PostForm(mUrl, fields), tw::DownloadKind::Buffer, std::move(mCbFunc));
}

void CoreWebMgr::SendWebPost(const std::string& mUrl, const std::vector<uint8_t>& mBytes, WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    // The string serves as a byte container here; building it from a range keeps zero bytes.
    __Send(tw::WebRequest::Post(mUrl, std::string(mBytes.begin(), mBytes.end()), "application/json;charset=utf-8"),
           tw::DownloadKind::Buffer, std::move(mCbFunc));
}

void CoreWebMgr::SendWebPut(const std::string& mUrl, const std::vector<uint8_t>& mBytes, WebCallback mCbFunc) {
    if (!__CanSend(mUrl)) return;
    __Send(tw::WebRequest::Put(mUrl, std::string(mBytes.begin(), mBytes.end())), tw::DownloadKind::Buffer,
           std::move(mCbFunc));
}

void CoreWebMgr::SendWebPut(const std::string& mUrl, const std::string& mPutData, WebCallback mCbFunc) {
    SendWebPut(mUrl, std::vector<uint8_t>(mPutData.begin(), mPutData.end()), std::move(mCbFunc));
}

float CoreWebMgr::GetDownloadProgress() const {
    // _isStart is tested as well because _webRequest stays set while the callback runs, when
    // nothing is in flight any more.
    return _isStart && _webRequest ? _webRequest->DownloadProgress() : 0.0f;
}

void CoreWebMgr::__Send(std::shared_ptr<tw::WebRequest> mRequest, tw::DownloadKind mKind, WebCallback mCbFunc,
                        tw::AudioType mAudioType, uint32_t mChecksum) {
    // Stored before the routine starts, since __Request takes its request from this member, and
    // before mRequest is moved away.
    _webRequest = mRequest;
    auto handler = tw::DownloadHandler::Make(std::move(mRequest), mKind, mAudioType, mChecksum);
    // The routine runs up to its first wait at once, so isStart is true when this returns.
    StartRoutine(__Request(std::move(handler), std::move(mCbFunc)));
}

tw::Routine CoreWebMgr::__Request(std::shared_ptr<tw::DownloadHandler> mHandler, WebCallback mCbFunc) {
    // A local owner is needed: the callback may send again, which overwrites _webRequest while
    // this routine still uses its own request.
    std::shared_ptr<tw::WebRequest> request = _webRequest;
    DisposeAtEnd disposeAtEnd{request, mHandler};
    _isStart = true;
    request->SetTimeout(_timeOut > 0 ? _timeOut : 0);
    request->Send();
    co_await tw::WaitFor(request);
    _isStart = false;

    // Stays false for an answer such as 204 that has no error text: the callback then gets false
    // and nothing is logged.
    bool success = false;
    if (!request->Error().empty()) {
        tw::EngineLog::Error("WebRequest 出错 : " + LoggableReason(request->Error(), request->Url()));
    } else if (request->ResponseCode() == 200) {
        success = mHandler->Decode();
        if (!success) tw::EngineLog::Error("WebRequest 出错 : " + LoggableReason(mHandler->Error(), request->Url()));
    }
    if (mCbFunc) mCbFunc(success, mHandler);
    // The finished request's body is not kept for nobody: a later one may already have replaced it.
    if (_webRequest == request) _webRequest.reset();
}

}  // namespace M_Core
