-- lua_main.lua: the tutorial game. One box with a text and a button; each click changes the text.
local LuaUtil = M_Logic.LuaUtilHandler
local LuaEvent = M_Logic.LuaEventHandler
local LuaRes = M_Logic.LuaResHandler

-- Global, so that a test script can look at the game.
Counter = { clicks = 0 }

local function OnClicked()
    Counter.clicks = Counter.clicks + 1
    local text = "Clicks: " .. Counter.clicks
    LuaUtil.SetText(Counter.message, text)
    print("tutorial: " .. text)
end

-- Called with the box once it is on its layer.
local function OnShown(box)
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    Counter.box = box
    Counter.message = elements:GetUIGameObject("Message")
    local button = LuaUtil.GetComponentByName(elements:GetUIGameObject("Button"), "Button")
    LuaEvent.AddButtonListener(button, OnClicked)
end

-- The framework calls Main once this file has run.
function Main()
    print("tutorial: Main")
    LuaRes.AddUIPrefab("Counter", _GLayer.Third, OnShown)
end

-- The framework calls this after every scene load; a game must define it (even empty), or the
-- start logs an error.
function OnSceneWasLoaded(buildIndex)
end
