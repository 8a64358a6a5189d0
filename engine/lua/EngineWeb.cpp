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
    bind.Class<AsyncOperation>("Engine.AsyncOperation",
                               "Work that finishes over frames: a bundle read, a scene load, a web request")
        .Property("isDone", &AsyncOperation::IsDone, "True once the work has finished")
        .Property("progress", &AsyncOperation::Progress, "From 0 to 1")
        // fn() runs on the main thread once the operation is done (at once when it already is).
        .Method("OnCompleted",
                [](AsyncOperation& op, const LuaFunction& fn) {
                    if (fn) op.OnCompleted([fn] { fn.Call(); });
                },
                {"Calls fn() on the main thread when done (at once when already done)", {"fn"}});

    using Request = std::shared_ptr<WebRequest>;
    bind.Class<WebRequest, AsyncOperation>(
            "Engine.WebRequest",
            "An HTTP request made by a script: build it, Send it, then read its response")
        .StaticMethod("Get", [](const std::string& url) -> Request { return WebRequest::Get(url); },
                      {"A GET request of the URL (not sent yet)", {"url"}})
        .StaticMethod(
            "Post",
            [](const std::string& url, const std::string& body, const std::string& contentType) -> Request {
                return WebRequest::Post(url, body, contentType);
            },
            LuaOptional(std::string()),
            {"A POST request with the body and its content type (not sent yet)",
             {"url", "body", "contentType"}})
        .StaticMethod("Put",
                      [](const std::string& url, const std::string& body) -> Request {
                          return WebRequest::Put(url, body);
                      },
                      {"A PUT request with the body (not sent yet)", {"url", "body"}})
        .StaticMethod("Escape", &WebRequest::Escape,
                      {"Percent-encodes text for URLs and form bodies", {"text"}})
        .Method("SetHeader", &WebRequest::SetHeader,
                {"Sets a request header (before Send)", {"name", "value"}})
        // Seconds for the whole request; 0 waits without limit.
        .Method("SetTimeout", [](WebRequest& r, double seconds) { r.SetTimeout(seconds); },
                {"Seconds for the whole request; 0 waits without limit", {"seconds"}})
        .Method("Send", &WebRequest::Send, "Starts the transfer; isDone turns true when it ends")
        .Method("Dispose", &WebRequest::Dispose,
                "Stops the transfer; the request ends with the error \"aborted\"")
        .Property("url", &WebRequest::Url, "The requested URL")
        .Property("method", &WebRequest::Method, "GET, POST or PUT")
        .Property(
            "responseCode", [](const WebRequest& r) { return static_cast<double>(r.ResponseCode()); },
            "The HTTP status, 0 before a response")
        .Property("text", &WebRequest::Text, "The response body")
        // Empty on success; a transport failure or an HTTP status of 400 and up otherwise.
        .Property("error", &WebRequest::Error,
                  "Empty on success; else the transport failure or the HTTP status of 400 and up")
        .Property("isNetworkError", &WebRequest::IsNetworkError, "True when the transfer itself failed")
        .Property("isHttpError", &WebRequest::IsHttpError, "True for an HTTP status of 400 and up")
        .Property("downloadProgress", &WebRequest::DownloadProgress,
                  "Received share of the body, from 0 to 1")
        .Property("responseHeaders", &WebRequest::ResponseHeaders, "Response headers by lower-case name");
}

}  // namespace tw::enginelua
