-- pond_screens.lua: drives the pond sample (offline) to one screen and quits there, so that
-- `tidewell --window --screenshot FILE` saves it. The screen is named by POND_SCREEN:
--   login   the Login box with an account typed in
--   lobby   the lobby after a round with one catch, the player's row pinned above the ranking
--   pond    a round with the bait cast and a fish biting
-- scripts/pond-screenshots.sh takes all three for docs/.
PackageServer = nil
local screen = os.getenv("POND_SCREEN") or "pond"
local Util = M_Logic.LuaUtilHandler
local stage, frames = "login", 0

local function Quit(ok, why)
    if not ok then print("pond screens: FAIL: " .. why) end
    Engine.Application.Quit(ok and 0 or 1)
    stage = "done"
end

Looper.Add("Update", function()
    frames = frames + 1
    if frames > 20000 then return Quit(false, "gave up at '" .. stage .. "'") end
    if stage == "login" then
        local box = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.Third):Find("Login")
        if not box or not Pond.login.ready then return end
        Util.SetInputText(box:Find("Panel/Account"), "angler")
        if screen == "login" then stage, frames = "hold", 0 return end
        Util.GetComponentByName(box:Find("Panel/LoginButton"), "Button"):Click()
        stage = "lobby"
    elseif stage == "lobby" then
        if Pond.state ~= "lobby" or not Pond.lobby.box or not Pond.lobby.ready then return end
        if screen == "lobby" and Pond.rounds > 0 then stage, frames = "hold", 0 return end
        Util.GetComponentByName(Pond.lobby.box:Find("PlayButton"), "Button"):Click()
        stage = "pond"
    elseif stage == "pond" then
        local round = Pond.round
        if Pond.state ~= "pond" or not round.hud then return end
        Engine.SimulatedInput.Click(round.ScreenPoint(-120, -60))
        stage = "bite"
    elseif stage == "bite" then
        local round = Pond.round
        if not round.biteLeft then return end
        if screen ~= "lobby" then stage, frames = "hold", 0 return end
        -- Hook it, then leave the round for the lobby.
        Engine.SimulatedInput.Click(round.ScreenPoint(200, 100))
        stage = "hooked"
    elseif stage == "hooked" then
        local round = Pond.round
        if round.catches == 0 then return end
        Util.GetComponentByName(round.hud.box:Find("Bar/BackButton"), "Button"):Click()
        stage = "lobby"
    elseif stage == "hold" then
        if frames >= 10 then Quit(true) end   -- a few frames for tweens and layout to settle
    end
end)
