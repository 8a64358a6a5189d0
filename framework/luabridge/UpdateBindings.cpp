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
    if (!fn) return nullptr;
    return [fn](bool success, const Handler& handler) { fn.Call(success, handler); };
}

template <class T>
std::function<void(const T&)> Action(Fn fn) {
    if (!fn) return nullptr;
    return [fn](const T& value) { fn.Call(value); };
}

}  // namespace

void BindUpdate(tw::LuaState& state) {
    using M_Core::CoreWebMgr;
    tw::LuaBinder bind(state);
    bind.Class<CoreWebMgr, M_Core::BaseManager>("M_Core.CoreWebMgr")
        .Property("isStart", &CoreWebMgr::isStart, &CoreWebMgr::setIsStart)
        .Property("timeOut", &CoreWebMgr::timeOut, &CoreWebMgr::setTimeOut)
        .Method("SendWebGet", [](CoreWebMgr& m, Text url, Fn fn) { m.SendWebGet(url, Callback(fn)); })
        .Method("SendWebGetTexture", [](CoreWebMgr& m, Text url, Fn fn) { m.SendWebGetTexture(url, Callback(fn)); })
        .Method("SendWebGetAudioClip", [](CoreWebMgr& m, Text url, int32_t type,
                                          Fn fn) { m.SendWebGetAudioClip(url, type, Callback(fn)); })
        .Method("SendWebGetAssetBundle",
                [](CoreWebMgr& m, Text url, Fn fn) { m.SendWebGetAssetBundle(url, Callback(fn)); })
        // A text (sent as its UTF-8 bytes) or a table of text fields (an HTML form).
        .Method("SendWebPost", [](CoreWebMgr& m, Text url, Text body, Fn fn) { m.SendWebPost(url, body, Callback(fn)); })
        .Method("SendWebPost", [](CoreWebMgr& m, Text url, const std::map<std::string, std::string>& form,
                                  Fn fn) { m.SendWebPost(url, form, Callback(fn)); })
        .Method("SendWebPut", [](CoreWebMgr& m, Text url, Text body, Fn fn) { m.SendWebPut(url, body, Callback(fn)); })
        .Method("GetDownloadProgress", &CoreWebMgr::GetDownloadProgress);
    bind.Class<WebMgr, CoreWebMgr>("M_Logic.WebMgr")
        .Method("GetWebString", [](WebMgr& m, Text url, Fn fn) { m.GetWebString(url, Action<std::string>(fn)); })
        .Method("GetWebBytes",
                [](WebMgr& m, Text url, Fn fn) {
                    std::function<void(const std::vector<uint8_t>&)> action;
                    if (fn) action = [fn](const std::vector<uint8_t>& b) { fn.Call(std::string(b.begin(), b.end())); };
                    m.GetWebBytes(url, std::move(action));
                })
        .Method("GetWebTexture",
                [](WebMgr& m, Text url, Fn fn) { m.GetWebTexture(url, Action<std::shared_ptr<tw::Texture>>(fn)); })
        .Method("GetWebAudioClip",
                [](WebMgr& m, Text url, int32_t type, Fn fn) {
                    m.GetWebAudioClip(url, type, Action<std::shared_ptr<tw::AudioClip>>(fn));
                })
        .Method("GetWebAssetBundle", [](WebMgr& m, Text url, Fn fn) {
            m.GetWebAssetBundle(url, Action<std::shared_ptr<tw::AssetBundle>>(fn));
        });
    bind.Class<GameMgr, M_Core::BaseManager>("M_Logic.GameMgr")
        .StaticProperty("initialize", [] { return GameMgr::initialize; })
        .Method("CheckExtractResource", &GameMgr::CheckExtractResource)
        .Method("OnEnterGame", &GameMgr::OnEnterGame)
        .Method("ShowStartView", &GameMgr::ShowStartView)
        .Method("OnResourceInited", &GameMgr::OnResourceInited)
        .Property("isUpdating", &GameMgr::isUpdating)
        .Property("updateMessage", &GameMgr::updateMessage)
        .Property("timeOut", &GameMgr::timeOut, &GameMgr::setTimeOut);
}

}  // namespace M_Logic
