-- Run by the player on the packed pond sample (--lua, --fixed-dt 0.02, a --seed): loads the Pond
-- scene, sets Fish1 to eat a bait placed in the pond and Fish2 to hook, and steps 600 frames,
-- checking on every frame that every fish is inside its swimming area. Fish1 must reach the bait
-- and stop there; Fish2 must turn round and keep fleeing. Prints one line with every fish's final
-- position ("pond fish: positions ...") for the caller to compare across runs; quits with 0, or
-- prints "pond fish: FAIL: ..." and quits with 1.
PackageServer = nil
local Util = M_Logic.LuaUtilHandler
local scenes = M_Logic.CS2Lua.GetSceneManager()
scenes:SwitchScene("Pond")

local function Fail(why)
    print("pond fish: FAIL: " .. why)
    Engine.Application.Quit(1)
end

-- Crossing-number test over the polygon's edges.
local function Inside(points, x, y)
    local inside, n = false, #points
    for i = 1, n do
        local a, b = points[i], points[i % n + 1]
        if (a.y > y) ~= (b.y > y) and x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) then inside = not inside end
    end
    return inside
end

local fish, bait, frame, eater, hooked = nil, nil, 0, nil, nil
local eaterStop, hookedStart, hookedHeading
local objs = {}   -- component -> its scene object

local function Pos(com)
    return Util.GetAnchoredPosition(objs[com])
end

local function Start()
    local water = scenes:FindGameObject("Pond/Water")
    if not water then return false end
    fish = {}
    for i = 0, water.childCount - 1 do
        local obj = water:GetChild(i)
        local com = obj:GetComponent("M_Logic.FishAICom")
        if com then fish[#fish + 1] = com; objs[com] = obj end
    end
    if #fish < 2 then Fail(#fish .. " fish in the pond") return false end
    bait = water:Find("Bait")
    Util.SetAnchoredPosition(bait, 60, -30)
    Util.SetActive(bait, true)
    eater, hooked = fish[1], fish[2]
    eater.DiaoDian = bait.transform
    eater:SetEatStatus()
    hookedStart = Pos(hooked)
    hookedHeading = hooked.curFish.swimDicAngle
    hooked:SetHookStatus()
    return true
end

local function Step()
    if not fish then
        if not Start() then return end
    end
    frame = frame + 1
    for i, f in ipairs(fish) do
        local p = Pos(f)
        if not Inside(f.swimArea.points, p.x, p.y) then
            frame = -1
            return Fail(string.format("Fish%d left its area at frame %d: (%.2f, %.2f)", i, frame, p.x, p.y))
        end
    end
    local at = Pos(eater)
    if eater.curFish.swimSpeed == 0 then
        if not eaterStop then
            eaterStop = {frame = frame, x = at.x, y = at.y}
        elseif at.x ~= eaterStop.x or at.y ~= eaterStop.y then
            frame = -1
            return Fail("the eating fish moved after it stopped at the bait")
        end
    end
    if not (hooked.Out and hooked.Point == nil) then
        frame = -1
        return Fail("the hooked fish left the hook state")
    end
    if frame < 600 then return end
    frame = -1
    if not eaterStop then return Fail("the eating fish never reached the bait") end
    -- Stopped with its head (76.8 units times its scale ahead) on the bait.
    local heading = math.rad(eater.curFish.swimDicAngle)
    local reach = eater.curFish.swimScale * 76.8
    local hx, hy = eaterStop.x + math.cos(heading) * reach, eaterStop.y + math.sin(heading) * reach
    if (hx - 60) ^ 2 + (hy + 30) ^ 2 > 20.01 then return Fail(string.format("stopped with the head at (%.2f, %.2f)", hx, hy)) end
    if hooked.curFish.swimDicAngle ~= hookedHeading + 180 then return Fail("the hooked fish did not turn round") end
    local now = Pos(hooked)
    if (now.x - hookedStart.x) ^ 2 + (now.y - hookedStart.y) ^ 2 < 1 then return Fail("the hooked fish did not flee") end
    local parts = {}
    for i, f in ipairs(fish) do
        local p = Pos(f)
        parts[#parts + 1] = string.format("%d:%.3f,%.3f", i, p.x, p.y)
    end
    print(string.format("pond fish: eater stopped at frame %d", eaterStop.frame))
    print("pond fish: positions " .. table.concat(parts, " "))
    Engine.Application.Quit(0)
end

Looper.Add("Update", function()
    if frame < 0 then return end
    local ok, err = pcall(Step)
    if not ok then
        frame = -1
        Fail(tostring(err))
    end
end)
