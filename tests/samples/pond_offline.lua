-- The pond sample's login when the server can't be reached: the first click reports it, the
-- second plays offline and the lobby opens. Port 1 of the loopback has no listener, so the
-- connection is refused. Quits with 0, or with 1 after "pond offline: FAIL: ...".
PackageServer = {host = "127.0.0.1", port = 1}
local Util = M_Logic.LuaUtilHandler
local deadline = Engine.Time.realtimeSinceStartup + 15
local stage = "open"

local function Panel()
    local box = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.Third):Find("Login")
    return box and box:Find("Panel")
end

local function Click()
    Util.GetComponentByName(Panel():Find("LoginButton"), "Button"):Click()
end

Looper.Add("Update", function()
    if stage == "done" then return end
    if Engine.Time.realtimeSinceStartup > deadline then
        print("pond offline: FAIL: stuck at '" .. stage .. "'")
        stage = "done"
        return Engine.Application.Quit(1)
    end
    if stage == "open" and Panel() and Pond.login.ready then
        Util.SetInputText(Panel():Find("Account"), "angler")
        Click()
        stage = "refused"
    elseif stage == "refused" then
        local status = Util.GetText(Panel():Find("Status"))
        if status:find("Could not connect to 127.0.0.1:1", 1, true) then
            Click()
            stage = "lobby"
        end
    elseif stage == "lobby" and Pond.state == "lobby" and Pond.lobby.ready then
        local want = string.format(M_Logic.LuaLanguageHandler.GetText("login.offline"), "angler")
        local ok = Pond.account == "angler" and Pond.loginMessage == want
        print(ok and "pond offline: played offline" or ("pond offline: FAIL: " .. tostring(Pond.loginMessage)))
        stage = "done"
        Engine.Application.Quit(ok and 0 or 1)
    end
end)
