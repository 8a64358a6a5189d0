-- lua_main.lua: where the pond game starts.
--
-- The framework runs this file once the start-up check has finished and the UI layers exist,
-- then calls Main(). The game goes Login box (pond_login.lua) -> lobby (pond_lobby.lua, the Lobby
-- scene) -> a round in the Pond scene (pond_round.lua) -> back to the lobby with the score in
-- the ranking. The managers and the UI outlive the scene switches because their roots carry
-- DontClearOnLoad (scenes/boot.json).
--
-- The global Pond holds the game's parts, so tools and bot scripts (tidewell --lua) can look at
-- the state: Pond.state is "login", "lobby", "loading" or "pond".

local Login = require("pond_login")
local Lobby = require("pond_lobby")
local Round = require("pond_round")
local Ranking = require("pond_ranking")

Pond = {state = "login", account = nil, login = Login, lobby = Lobby, round = Round, ranking = Ranking, rounds = 0}

local Scenes = M_Logic.CS2Lua.GetSceneManager()
local wanted   -- the scene asked for and not yet loaded

local function SwitchTo(name)
    Pond.state = "loading"
    wanted = name
    Scenes:SwitchScene(name)
end

local function ShowLobby()
    Pond.state = "lobby"
    Lobby.Show(function() SwitchTo("Pond") end)
end

local function OnRoundEnd(catches, score)
    Pond.rounds = Pond.rounds + 1
    SwitchTo("Lobby")
    Lobby.AddRound(catches, score)
end

-- Called by the framework once this file has run.
function Main()
    print(_GConst.APP_NAME .. ": pond: Main")
    M_Logic.CS2Lua.GetAudioManager():PlayMusic("music_01", 0.6)
    Login.Show(function(account) SwitchTo("Lobby") end)
end

-- Called by the framework after each scene load.
function OnSceneWasLoaded(buildIndex)
    local name = wanted
    wanted = nil
    if name == "Lobby" then
        ShowLobby()
    elseif name == "Pond" then
        Pond.state = "pond"
        Round.Start(OnRoundEnd)
    end
end
