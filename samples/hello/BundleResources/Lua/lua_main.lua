-- lua_main.lua: where the hello game starts.
--
-- The framework runs this file once the start-up check has finished and the UI layers exist,
-- then calls Main(). Everything the game shows is built from here: this one shows the Login box
-- (UI/Prefab/Login.prefab) and answers its button, over the network when the package names a
-- game server (hello_net.lua), offline otherwise; beside it the Ranking box (hello_ranking.lua), a
-- scrolled list of 1,000 rows with its texts in two languages. Music plays through the audio
-- manager from the start, the button clicks, and each click switches between the bundle scenes
-- Lobby and Pond (BundleResources/Scenes); the managers and the UI survive the switches because
-- their roots carry DontClearOnLoad (scenes/boot.json).

local LuaUtil = M_Logic.LuaUtilHandler
local LuaEvent = M_Logic.LuaEventHandler
local LuaRes = M_Logic.LuaResHandler
local HelloNet = require("hello_net")  -- the login over the network, when a server is set
Ranking = require("hello_ranking")      -- global, so tools and test scripts can look at the list
local Audio = M_Logic.CS2Lua.GetAudioManager()
local Scenes = M_Logic.CS2Lua.GetSceneManager()

-- The bundle scene shown now, and the number of scenes loaded so far.
HelloScene = { name = nil, loads = 0 }

local function SwitchTo(name)
    HelloScene.name = name
    Scenes:SwitchScene(name)
end

-- The named objects of the Login box, found through its UIElements list.
local login = {}

local function OnLoginClicked(button)
    Audio:PlaySound("click")
    SwitchTo(HelloScene.name == "Lobby" and "Pond" or "Lobby")
    local account = LuaUtil.GetInputText(login.account)
    if account == "" then
        LuaUtil.SetText(login.status, "Please enter an account name.")
        LuaUtil.SetTextColor(login.status, Engine.Color(1, 0.4, 0.3))
    elseif HelloNet.Enabled() then
        HelloNet.Login(account, login.status)
    else
        LuaUtil.SetText(login.status, "Welcome, " .. account .. "!")
        LuaUtil.SetTextColor(login.status, Engine.Color(1, 1, 1))
    end
end

local function OnLoginShown(box)
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    login.box = box
    login.title = elements:GetUIGameObject("Title")
    login.account = elements:GetUIGameObject("Account")
    login.status = elements:GetUIGameObject("Status")

    LuaUtil.SetText(login.title, _GConst.APP_NAME)
    local button = LuaUtil.GetComponentByName(elements:GetUIGameObject("LoginButton"), "Button")
    LuaEvent.AddButtonListener(button, OnLoginClicked)
end

-- Called by the framework once this file has run.
function Main()
    print(_GConst.APP_NAME .. ": Main")
    LuaRes.AddUIPrefab("Login", _GLayer.Third, OnLoginShown)
    LuaRes.AddUIPrefab("Ranking", _GLayer.Fourth, Ranking.OnShown)
    Audio:PlayMusic("music_01", 0.6)
    SwitchTo("Lobby")
end

-- Called by the framework after each scene load, with the scene's build index.
function OnSceneWasLoaded(buildIndex)
    HelloScene.loads = HelloScene.loads + 1
    print(_GConst.APP_NAME .. ": scene loaded (" .. HelloScene.loads .. " so far, build index " .. buildIndex .. ")")
end
