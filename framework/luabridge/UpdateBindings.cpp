/*
 * Registers the web request and update managers with Lua and adapts script functions to the
 * callbacks they take. Two helpers wrap a Lua function: one passes on a success flag with the
 * response handler, the other a single typed value. The bound lambdas run these helpers on each
 * script call and hand the result to the manager, which calls back later. A nil script function
 * becomes an empty callback, so the manager can tell that nobody is listening.
 */
#include "framework/luabridge/UpdateBindings.h"

#include <map>
#include <memory>
#include <string>

#include "engine/lua/LuaBinder.h"
#include "framework/update/CoreWebMgr.h"
#include "framework/update/GameMgr.h"
#include "framework/update/WebMgr.h"

namespace M_Logic {

namespace {

using Fn = const tw::LuaFunction&;
using Text = const std::string&;
using Handler = std::shared_ptr<tw::DownloadHandler>;

// fn(success, response), or nothing for a nil function.
M_Core::CoreWebMgr::WebCallback Callback(Fn fn) {
    // Wrapping a nil function would give a callback that looks set and then calls nil; returning
    // nullptr keeps it testably empty.
    if (!fn) return nullptr;
    // The capture copies the LuaFunction although the parameter is a reference, so the callback
    // holds its own handle after the binding call has returned.
    return [fn](bool success, const Handler& handler) { fn.Call(success, handler); };
}

// T appears only in the return type and cannot be deduced from the argument, so each caller names
// it, as in Action<std::string>(fn).
template <class T>
std::function<void(const T&)> Action(Fn fn) {
    if (!fn) return nullptr;
    // As above, the function is captured by copy because the value may arrive after the script
    // call has ended.
    return [fn](const T& value) { fn.Call(value); };
}

}  // namespace

void BindUpdate(tw::LuaState& state) {
    using M_Core::CoreWebMgr;
    tw::LuaBinder bind(state);
    // Must come before WebMgr, which names this class as its base. SendWebPost is registered twice
    // under one name: the second parameter is text in the first entry and a string map in the
    // second, so the script's argument decides between a raw body and a form.
    bind.Class<CoreWebMgr, M_Core::BaseManager>(
            "M_Core.CoreWebMgr",
            "HTTP requests, one at a time: fn(success, response) once; success is status 200 without an error")
        .Property("isStart", &CoreWebMgr::isStart, &CoreWebMgr::setIsStart,
                  "True from the send until the result is decided")
        .Property("timeOut", &CoreWebMgr::timeOut, &CoreWebMgr::setTimeOut,
                  "Seconds a request sent from now on may take (40; 0 waits without limit)")
        .Method("SendWebGet", [](CoreWebMgr& m, Text url, Fn fn) { m.SendWebGet(url, Callback(fn)); },
                {"GET, the response in memory; ignored with an empty URL or while a request is in flight",
                 {"mUrl", "mCbFunc"}})
        .Method("SendWebGetTexture", [](CoreWebMgr& m, Text url, Fn fn) { m.SendWebGetTexture(url, Callback(fn)); },
                {"GET decoded as an image (response.texture)", {"mUrl", "mCbFunc"}})
        .Method("SendWebGetAudioClip",
                [](CoreWebMgr& m, Text url, int32_t type, Fn fn) { m.SendWebGetAudioClip(url, type, Callback(fn)); },
                {"GET decoded as a clip of the Engine.AudioType (response.audioClip)",
                 {"mUrl", "mAudioType", "mCbFunc"}})
        .Method("SendWebGetAssetBundle",
                [](CoreWebMgr& m, Text url, Fn fn) { m.SendWebGetAssetBundle(url, Callback(fn)); },
                {"GET opened as an asset bundle (response.assetBundle)", {"mUrl", "mCbFunc"}})
        .Method("SendWebPost",
                [](CoreWebMgr& m, Text url, Text body, Fn fn) { m.SendWebPost(url, body, Callback(fn)); },
                {"POST of the text's bytes as application/json;charset=utf-8", {"mUrl", "mPostData", "mCbFunc"}})
        .Method("SendWebPost",
                [](CoreWebMgr& m, Text url, const std::map<std::string, std::string>& form, Fn fn) {
                    // The form arrives as a std::map, which sorts its keys: a script table with b
                    // and a is sent as a, then b, whatever order the script wrote them in.
                    m.SendWebPost(url, form, Callback(fn));
                },
                {"POST of an HTML form: one text field per key, in key order", {"mUrl", "mDic", "mCbFunc"}})
        .Method("SendWebPut", [](CoreWebMgr& m, Text url, Text body, Fn fn) { m.SendWebPut(url, body, Callback(fn)); },
                {"PUT of the bytes, no header set", {"mUrl", "mBytes", "mCbFunc"}})
        .Method("GetDownloadProgress", &CoreWebMgr::GetDownloadProgress,
                "0..1 while a request is in flight, 0 otherwise");
    // These getters pass their function one value and no success flag; a script that must react to
    // a failure needs the inherited Send calls, whose function receives the flag.
    bind.Class<WebMgr, CoreWebMgr>("M_Logic.WebMgr",
                                   "The web request manager (_G.webMgr): typed getters called only on success")
        .Method("GetWebString", [](WebMgr& m, Text url, Fn fn) { m.GetWebString(url, Action<std::string>(fn)); },
                {"GET; fn(text) on success", {"mUrl", "mAction"}})
        .Method("GetWebBytes",
                [](WebMgr& m, Text url, Fn fn) {
                    // Built by hand instead of through Action, which would pass the byte vector
                    // itself to the script function.
                    std::function<void(const std::vector<uint8_t>&)> action;
                    // The string is built from the iterator range, so its length comes from the
                    // vector and zero bytes survive: 41 00 42 reaches the script as a string of
                    // length 3. With a nil function the action stays empty.
                    if (fn) action = [fn](const std::vector<uint8_t>& b) { fn.Call(std::string(b.begin(), b.end())); };
                    m.GetWebBytes(url, std::move(action));
                },
                {"GET; fn(bytes) on success, the bytes as a Lua string", {"mUrl", "mAction"}})
        .Method("GetWebTexture",
                [](WebMgr& m, Text url, Fn fn) { m.GetWebTexture(url, Action<std::shared_ptr<tw::Texture>>(fn)); },
                {"GET of an image; fn(texture) on success", {"mUrl", "mAction"}})
        .Method("GetWebAudioClip",
                [](WebMgr& m, Text url, int32_t type, Fn fn) {
                    // The type is the shared_ptr, not the clip, so what reaches the script
                    // function shares ownership of the clip.
                    m.GetWebAudioClip(url, type, Action<std::shared_ptr<tw::AudioClip>>(fn));
                },
                {"GET of a clip of the Engine.AudioType; fn(clip) on success", {"mUrl", "mAudioType", "mAction"}})
        .Method("GetWebAssetBundle",
                [](WebMgr& m, Text url, Fn fn) {
                    m.GetWebAssetBundle(url, Action<std::shared_ptr<tw::AssetBundle>>(fn));
                },
                {"GET of a bundle file; fn(bundle) on success, the bundle then the script's", {"mUrl", "mAction"}});
    // Derives from the base manager directly, so the request methods above are not available on
    // it. The static initialize is read through a lambda on each access and therefore shows the
    // current value, not the one at registration. isUpdating and updateMessage are given a getter
    // only, while timeOut also has a setter.
    bind.Class<GameMgr, M_Core::BaseManager>(
            "M_Logic.GameMgr", "Keeps the screen awake; holds the file-list update a script may start (_G.gameMgr)")
        .StaticProperty("initialize", [] { return GameMgr::initialize; }, "True once OnEnterGame has run")
        .Method("CheckExtractResource", &GameMgr::CheckExtractResource,
                "Starts the first-run unpacking or the update (nothing while one runs)")
        .Method("OnEnterGame", &GameMgr::OnEnterGame, "Sets initialize and calls the script function Game.Start()")
        .Method("ShowStartView", &GameMgr::ShowStartView, "Does nothing")
        .Method("OnResourceInited", &GameMgr::OnResourceInited, "Does nothing")
        .Property("isUpdating", &GameMgr::isUpdating, "True while the unpacking or the update runs")
        .Property("updateMessage", &GameMgr::updateMessage,
                  "\"downloading>>\" and the URL while a file is fetched, the failure text after a failure, else \"\"")
        .Property("timeOut", &GameMgr::timeOut, &GameMgr::setTimeOut, "Seconds the list request may take (40)");
}

}  // namespace M_Logic
