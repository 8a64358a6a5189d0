// Engine.AsyncOperation and Engine.WebRequest: work that finishes over frames, polled by scripts
// (isDone, progress) or awaited with a completion callback. Requests belong to the script that
// made them (and to the transfer while it runs).
#include <memory>
#include <string>

#include "engine/http/WebRequest.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"

namespace tw::enginelua {

void RegisterWeb(LuaBinder& bind) {
    bind.Class<AsyncOperation>("Engine.AsyncOperation")
        .Property("isDone", &AsyncOperation::IsDone)
        .Property("progress", &AsyncOperation::Progress)
        // fn() runs on the main thread once the operation is done (at once when it already is).
        .Method("OnCompleted", [](AsyncOperation& op, const LuaFunction& fn) {
            if (fn) op.OnCompleted([fn] { fn.Call(); });
        });

    using Request = std::shared_ptr<WebRequest>;
    bind.Class<WebRequest, AsyncOperation>("Engine.WebRequest")
        .StaticMethod("Get", [](const std::string& url) -> Request { return WebRequest::Get(url); })
        .StaticMethod(
            "Post",
            [](const std::string& url, const std::string& body, const std::string& contentType) -> Request {
                return WebRequest::Post(url, body, contentType);
            },
            LuaOptional(std::string()))
        .StaticMethod("Put",
                      [](const std::string& url, const std::string& body) -> Request { return WebRequest::Put(url, body); })
        .StaticMethod("Escape", &WebRequest::Escape)
        .Method("SetHeader", &WebRequest::SetHeader)
        // Seconds for the whole request; 0 waits without limit.
        .Method("SetTimeout", [](WebRequest& r, double seconds) { r.SetTimeout(seconds); })
        .Method("Send", &WebRequest::Send)
        .Method("Dispose", &WebRequest::Dispose)
        .Property("url", &WebRequest::Url)
        .Property("method", &WebRequest::Method)
        .Property("responseCode", [](const WebRequest& r) { return static_cast<double>(r.ResponseCode()); })
        .Property("text", &WebRequest::Text)
        // Empty on success; a transport failure or an HTTP status of 400 and up otherwise.
        .Property("error", &WebRequest::Error)
        .Property("isNetworkError", &WebRequest::IsNetworkError)
        .Property("isHttpError", &WebRequest::IsHttpError)
        .Property("downloadProgress", &WebRequest::DownloadProgress)
        .Property("responseHeaders", &WebRequest::ResponseHeaders);
}

}  // namespace tw::enginelua
