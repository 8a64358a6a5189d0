-- pond_round.lua: a bot that plays one full round of the pond sample through simulated input
-- (the same path as a window's mouse and keys), checking the game on the way:
--   tidewell build/packages/pond --fixed-dt 0.02 --seed 7 --lua tools/bots/pond_round.lua
-- With POND_SERVER_PORT set it logs in against tidewell-devserver on 127.0.0.1 at that port and
-- expects the server's reply; without it the package's own server setting is used (none: offline).
-- It logs in, scrolls the ranking, switches the language, goes fishing, casts the bait, uses the
-- Lure skill, hooks the fish that bites, checks the catch counter, waits for the timer and checks
-- the score in the lobby's list, then goes fishing again and quits in the pond. It quits with 0 when everything held; otherwise it prints
-- "pond bot: FAIL: <why>" and quits with 1.

local sim = Engine.SimulatedInput
local Util = M_Logic.LuaUtilHandler
local Language = M_Logic.LuaLanguageHandler
local ACCOUNT = "angler"
-- Under --fixed-dt frames run as fast as they can while the network works in real time, so the
-- login waits up to LOGIN_SECONDS of real time; the rest of the round is counted in frames (a round
-- is 45 s of game time, 2,250 frames at 0.02 s).
local LOGIN_SECONDS = 20
local FRAME_LIMIT = 6000

local port = os.getenv("POND_SERVER_PORT")
if port then PackageServer = {host = "127.0.0.1", port = tonumber(port)} end

local function Fail(why)
    print("pond bot: FAIL: " .. why)
    Engine.Application.Quit(1)
    return false
end

local function Centre(obj)
    local r = obj.transform.screenRect
    return r.x + r.width / 2, r.y + r.height / 2
end

local function Layer(id)
    return M_Logic.CS2Lua.GetLayerManager():GetLayer(id)
end

local frames, stage, wait, seen = 0, "login", 0, {}
local loginDeadline = Engine.Time.realtimeSinceStartup + LOGIN_SECONDS
local stages = {}

-- The queued input has been fed and handled: the event system reads a step in the frame it is fed,
-- possibly after this script's update, so one more frame must have passed.
local idleFrames = 0
local function Settled()
    return idleFrames >= 2
end

-- Every step waits for the simulated input queued before it to be fed.
function stages.login()
    local box = Layer(_GLayer.Third):Find("Login")
    if not box or not Pond.login.ready then return end   -- opened: its animation has ended
    local panel = box:Find("Panel")
    sim.Click(Centre(panel:Find("Account")))
    sim.Text(ACCOUNT)
    sim.Click(Centre(panel:Find("LoginButton")))
    return "lobby"
end

function stages.lobby()
    local lobby = Pond.lobby
    if Pond.state ~= "lobby" or not lobby.box or not lobby.ready or not Settled() then return end
    if Pond.account ~= ACCOUNT then return Fail("logged in as " .. tostring(Pond.account)) end
    if PackageServer and Pond.loginMessage ~= "Server reply: logged in as " .. ACCOUNT then
        return Fail("login message '" .. tostring(Pond.loginMessage) .. "'")
    end
    seen.login = Pond.loginMessage
    local view = lobby.list.viewport.screenRect
    local cx = view.x + view.width / 2
    for _ = 1, 4 do sim.Drag(cx, view.y + 40, cx, view.y + view.height - 20, 12) end
    return "scrolled"
end

-- Every shown row of the list carries the text of its own rank; the largest rank shown, or nil.
local function CheckRows()
    local content, largest = Pond.lobby.list.parentNode, 0
    for i = 0, content.childCount - 1 do
        local obj = content:GetChild(i)
        local data = tonumber(string.match(obj.name, "^item%d+_(%d+)$"))
        if data and obj.activeSelf then
            local want, got = Pond.lobby.RowText(data + 1), Util.GetText(obj:Find("Label"))
            if got ~= want then return Fail(obj.name .. " shows '" .. got .. "', not '" .. want .. "'") and nil end
            largest = math.max(largest, data + 1)
        end
    end
    return largest
end

function stages.scrolled()
    local largest = CheckRows()
    if not largest then return end
    seen.farthest = math.max(seen.farthest or 0, largest)
    if not Settled() then return end
    wait = wait + 1
    if wait < 50 then return end   -- inertia settles
    if seen.farthest < 40 then return Fail("the drags reached rank " .. seen.farthest .. " only") end
    sim.Click(Centre(Pond.lobby.box:Find("LangButton")))
    return "switched"
end

function stages.switched()
    if not Settled() then return end
    if Language.GetType() ~= _GLanguageType.zhTW then return Fail("the language did not switch") end
    local title = Util.GetText(Pond.lobby.box:Find("Title"))
    if title ~= Language.GetText("lobby.title") or title ~= "釣魚大廳" then
        return Fail("the lobby title reads '" .. title .. "'")
    end
    -- The rows follow the language: zhTW counts points as 點.
    if not CheckRows() then return end
    if not Pond.lobby.RowText(1):find("點", 1, true) then return Fail("row 1 reads '" .. Pond.lobby.RowText(1) .. "'") end
    sim.Click(Centre(Pond.lobby.box:Find("PlayButton")))
    return "pond"
end

function stages.pond()
    local round = Pond.round
    if Pond.state ~= "pond" or not round.hud or not Settled() then return end
    local kinds = {}
    for _, fish in ipairs(round.fish) do kinds[fish.kind] = true end
    if #round.fish < 3 or not (kinds.carp and kinds.perch and kinds.koi) then
        return Fail(#round.fish .. " fish of too few kinds")
    end
    -- A cast outside the fish's area is refused; then one at the middle of the pond, and the
    -- Lure for the fish that goes for it.
    sim.Click(round.ScreenPoint(-620, -250))
    return "far"
end

function stages.far()
    local round = Pond.round
    if not Settled() then return end
    if round.castTarget or round.eater or Util.GetText(round.hud.message) ~= Language.GetText("hud.far") then
        return Fail("a cast outside the pond was taken")
    end
    sim.Click(round.ScreenPoint(0, -40))
    sim.Click(Centre(round.hud.box:Find("Skill")))
    return "cast"
end

function stages.cast()
    local round = Pond.round
    if not Settled() or round.castTarget then return end   -- the rod's cast clip is still playing
    if not round.eater then return Fail("the cast set no fish to eat") end
    if not round.bait.activeSelf then return Fail("the bait did not land") end
    if round.eater.com.Point == nil then return Fail("the eating fish has no bait to swim to") end
    local shade = Util.GetComponentByName(round.hud.cd, "Image")
    if round.lureReady or not (shade.fillAmount > 0 and shade.fillAmount < 1) then
        return Fail("the Lure skill did not start its cool-down (fill " .. shade.fillAmount .. ")")
    end
    seen.eater = round.eater
    return "bite"
end

function stages.bite()
    local round = Pond.round
    if round.catches > 0 then return Fail("a catch before the bite") end
    if not round.biteLeft then
        if round.eater ~= seen.eater then return Fail("the eating fish changed") end
        return
    end
    if not round.bite.activeSelf then return Fail("the bite is not shown") end
    seen.biteAt = frames
    sim.Click(round.ScreenPoint(200, 100))   -- a tap anywhere on the water hooks
    return "hooked"
end

function stages.hooked()
    local round = Pond.round
    if not Settled() then return end
    if round.catches ~= 1 then return Fail("catches " .. round.catches .. " after the hook") end
    if not seen.eater.com.Out then return Fail("the hooked fish is not fleeing") end
    -- The reel tween takes the fish out of the pond.
    if not seen.reeled then
        seen.reeled = 0
    end
    if seen.eater.obj.activeSelf then
        seen.reeled = seen.reeled + 1
        if seen.reeled > 200 then return Fail("the hooked fish was never reeled in") end
        return
    end
    local shown = Util.GetText(round.hud.catch)
    if shown ~= string.format(Language.GetText("hud.catch"), 1) then return Fail("the counter reads '" .. shown .. "'") end
    seen.catches, seen.score = round.catches, round.score
    return "timer"
end

function stages.timer()
    if Pond.state ~= "lobby" or not Pond.lobby.box or not Pond.lobby.ready then return end
    wait = wait + 1
    if wait < 10 then return end   -- the list rebinds to the scrolled window
    local last = Pond.lobby.last
    if not last or last.catches ~= seen.catches or last.score ~= seen.score then
        return Fail("the lobby shows no result of the round")
    end
    local entry = Pond.ranking.At(last.rank)
    if not entry.own or entry.score ~= seen.score or entry.name ~= ACCOUNT then
        return Fail("rank " .. last.rank .. " is not the player's entry")
    end
    -- The player's row, pinned above the list, reads as its rank.
    local own = Pond.lobby.box:Find("Ranking/OwnRow")
    local shown = own.activeSelf and Util.GetText(own:Find("Label")) or "(hidden)"
    if shown ~= Pond.lobby.RowText(last.rank) then return Fail("the player's row reads '" .. shown .. "'") end
    if not CheckRows() then return end
    print(string.format("pond bot: round played: %s; %d catch, %d points, rank %d of %d; bite at frame %d",
                        seen.login or "offline", last.catches, last.score, last.rank, Pond.ranking.Count(), seen.biteAt))
    -- Back to the pond, so the run ends (and a --dump-tree shows) the pond with its fish.
    sim.Click(Centre(Pond.lobby.box:Find("PlayButton")))
    return "again"
end

function stages.again()
    if Pond.state ~= "pond" or not Pond.round.hud or Pond.round.over then return end
    Engine.Application.Quit(0)
    return "done"
end

Looper.Add("Update", function()
    if stage == "done" then return end
    idleFrames = sim.pending > 0 and 0 or idleFrames + 1
    if stage == "login" or stage == "lobby" then
        if Engine.Time.realtimeSinceStartup > loginDeadline then
            Fail("no login within " .. LOGIN_SECONDS .. " s")
            stage = "done"
            return
        end
    else
        frames = frames + 1
    end
    if frames > FRAME_LIMIT then
        Fail("gave up at the stage '" .. stage .. "'")
        stage = "done"
        return
    end
    local ok, nextStage = pcall(stages[stage])
    if not ok then nextStage = Fail("stage '" .. stage .. "' raised: " .. tostring(nextStage)) end
    if nextStage == false then
        stage = "done"
    elseif nextStage then
        stage, wait = nextStage, 0
    end
end)
