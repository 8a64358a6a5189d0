-- pond_login.lua: the Login box (UI/Prefab/Login.prefab), opened and closed by the animations its
-- TweenTool carries: an account name, then the login over
-- the development server when the package names one (pond_net.lua), offline otherwise; after a
-- failed login the next click plays offline. Once logged in the box closes and the game goes on
-- to the lobby.

local LuaUtil = M_Logic.LuaUtilHandler
local LuaEvent = M_Logic.LuaEventHandler
local LuaRes = M_Logic.LuaResHandler
local Language = M_Logic.LuaLanguageHandler
local Net = require("pond_net")

local Login = {}

local RED, GREEN, GREY = Engine.Color(1, 0.45, 0.35), Engine.Color(0.45, 1, 0.55), Engine.Color(0.85, 0.85, 0.85)

local function Status(text, color)
    if IsNull(Login.status) then return end
    LuaUtil.SetText(Login.status, text)
    LuaUtil.SetTextColor(Login.status, color)
end

local function Finish(account, message)
    Status(message, GREEN)
    Login.busy, Login.ready = true, false   -- no more clicks while it closes
    Pond.account, Pond.loginMessage = account, message
    LuaUtil.GetComponentByName(Login.box, "TweenTool"):PlayCloseWindowAnim(function()
        LuaRes.RemoveUIPrefab("Login")
        Login.onDone(account, message)
    end, true)
end

local function OnLoginClicked()
    M_Logic.CS2Lua.GetAudioManager():PlaySound("click")
    if Login.busy or not Login.ready then return end
    local account = LuaUtil.GetInputText(Login.account)
    if account == "" then return Status(Language.GetText("login.empty"), RED) end
    if not Net.Enabled() or Login.failed then
        return Finish(account, string.format(Language.GetText("login.offline"), account))
    end
    Login.busy = true
    Net.Login(account, function(ok, message)
        if ok == true then
            Finish(account, message)
        elseif ok == false then
            Login.busy, Login.failed = false, true
            Status(message .. " - " .. Language.GetText("login.retry"), RED)
        else
            Status(message, GREY)
        end
    end)
end

local function OnShown(box)
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    Login.box = box
    Login.account = elements:GetUIGameObject("Account")
    Login.status = elements:GetUIGameObject("Status")
    local button = LuaUtil.GetComponentByName(elements:GetUIGameObject("LoginButton"), "Button")
    LuaEvent.AddButtonListener(button, OnLoginClicked)
    Status(Net.Enabled() and ("Server " .. PackageServer.host .. ":" .. PackageServer.port) or "Offline", GREY)
    -- Login.ready: the box has opened and takes clicks.
    LuaUtil.GetComponentByName(box, "TweenTool"):PlayOpenWindowAnim(function() Login.ready = true end, true)
end

-- Shows the box; onDone(account, message) runs once the player is logged in.
function Login.Show(onDone)
    Login.onDone = onDone
    LuaRes.AddUIPrefab("Login", _GLayer.Third, OnShown)
end

return Login
