-- pond_round.lua: one round in the Pond scene (BundleResources/Scenes/Pond.kelpo) with its HUD
-- (UI/Prefab/PondHud.prefab).
--
-- The fish (M_Logic.FishAICom, three kinds, each a three-frame flip-book) wander inside the
-- pond's area. A tap on the water swings the rod (its animator plays "Cast"); when the clip ends
-- (an AnimatorEvent listener) the bait lands where the tap was and the nearest fish is set to
-- eat. When its head reaches the bait (it stops: speed 0) a bite shows, and a tap within
-- BITE_SECONDS hooks it: SetHookStatus, the reel sound, and a tween sequence that sends the hook
-- to the fish and reels it in; the catch counts. Otherwise the fish swims away. The Lure skill
-- doubles the eating fish's speed and cools down (DoSkillCdAction on its shade). When the timer
-- runs out, or on Back, the round ends and its score goes to the lobby's ranking.

local LuaUtil = M_Logic.LuaUtilHandler
local LuaEvent = M_Logic.LuaEventHandler
local LuaRes = M_Logic.LuaResHandler
local Language = M_Logic.LuaLanguageHandler

local Round = {}

Round.SECONDS = 45          -- length of a round
Round.BITE_SECONDS = 1.5    -- time to answer a bite
Round.LURE_COOLDOWN = 6     -- seconds before the skill can be used again
Round.REST_SECONDS = 3      -- a caught fish is back in the pond after this long
Round.REEL_SECONDS = 0.8    -- the hook's way to the fish and back
Round.POINTS = {carp = 10, perch = 20, koi = 50}

local function Audio()
    return M_Logic.CS2Lua.GetAudioManager()
end

local function Scenes()
    return M_Logic.CS2Lua.GetSceneManager()
end

-- The kind of a fish object, from the sprite of its first frame ("carp_0" is a carp).
local function KindOf(obj)
    local image = LuaUtil.GetComponentByName(obj:Find("img_dz0"), "Image")
    return string.match(image.sprite.name, "^(%a+)_") or "carp"
end

local function Message(text)
    LuaUtil.SetText(Round.hud.message, text)
end

local function Tip(key)
    LuaUtil.SetText(Round.hud.tip, Language.GetText(key))
end

local function RefreshHud()
    LuaUtil.SetText(Round.hud.catch, string.format(Language.GetText("hud.catch"), Round.catches))
    LuaUtil.SetText(Round.hud.score, string.format(Language.GetText("hud.score"), Round.score))
    local seconds = math.ceil(Round.timeLeft)
    LuaUtil.SetText(Round.hud.time, string.format("%d:%02d", math.floor(seconds / 60), seconds % 60))
end

-- The point of the water under a screen position, in the water's own units (origin at its centre).
function Round.WaterPoint(screen)
    local r = Round.water.transform.screenRect
    local size = Round.water.transform.rect
    return (screen.x - r.x) / r.width * size.width - size.width / 2,
           (screen.y - r.y) / r.height * size.height - size.height / 2
end

-- The screen position of a point of the water (the inverse of WaterPoint).
function Round.ScreenPoint(x, y)
    local r = Round.water.transform.screenRect
    local size = Round.water.transform.rect
    return r.x + (x + size.width / 2) / size.width * r.width, r.y + (y + size.height / 2) / size.height * r.height
end

-- Whether a point of the water lies inside the fish's swimming area (the first fish's, which the
-- scene gives every fish): a bait outside it could never be reached.
function Round.InPond(x, y)
    local points = Round.fish[1].com.swimArea.points
    local inside, n = false, #points
    for i = 1, n do
        local a, b = points[i], points[i % n + 1]
        if (a.y > y) ~= (b.y > y) and x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) then inside = not inside end
    end
    return inside
end

local function Nearest(x, y)
    local best, bestDistance
    for _, fish in ipairs(Round.fish) do
        if not fish.rest then
            local p = LuaUtil.GetAnchoredPosition(fish.obj)
            local d = (p.x - x) ^ 2 + (p.y - y) ^ 2
            if not bestDistance or d < bestDistance then best, bestDistance = fish, d end
        end
    end
    return best
end

local function ClearBait()
    LuaUtil.SetActive(Round.bait, false)
    LuaUtil.SetActive(Round.bite, false)
    Round.eater, Round.biteLeft = nil, nil
end

local function Cast(x, y)
    if Round.eater then Round.eater.com:SetIdleStatus() end
    LuaUtil.SetAnchoredPosition(Round.bait, x, y)
    LuaUtil.SetActive(Round.bait, true)
    LuaUtil.SetActive(Round.bite, false)
    Round.biteLeft = nil
    Round.eater = Nearest(x, y)
    if Round.eater then Round.eater.com:SetEatStatus() end
    Audio():PlaySound("splash")
    Tip("hud.wait")
end

-- The hook flies to the fish and reels it in, shrinking and fading, then the fish leaves the pond
-- until its rest is over.
local function Reel(fish)
    local cur = fish.com.curFish
    local scale, alpha = cur.swimScale, cur.swimAlpha
    fish.scale, fish.alpha = scale, alpha
    local p = LuaUtil.GetAnchoredPosition(fish.obj)
    local half = Round.REEL_SECONDS / 2
    LuaUtil.DoSequenceAction(function() LuaUtil.SetActive(fish.obj, false) end)
        :Append(LuaUtil.DoMoveAction(Round.hook, Engine.Vector3(p.x, p.y, 0), half, nil):SetEase(Tween.Ease.OutQuad))
        :Append(LuaUtil.DoMoveAction(Round.hook, Round.hookHome, half, nil):SetEase(Tween.Ease.InQuad))
        :Join(LuaUtil.DoToFloatAction(1, 0, half, function(v)
            cur.swimScale, cur.swimAlpha = scale * v, alpha * v
        end, nil))
        :Play()
end

local function Hook()
    local fish = Round.eater
    fish.com:SetHookStatus()
    fish.rest = Round.REST_SECONDS
    Reel(fish)
    local points = Round.POINTS[fish.kind] or 10
    Round.catches = Round.catches + 1
    Round.score = Round.score + points
    Audio():PlaySound("reel")
    Message(string.format(Language.GetText("hud.caught"), Language.GetText("fish." .. fish.kind), points))
    ClearBait()
    Tip("hud.tip")
    RefreshHud()
end

-- The rod's cast clip has ended: the bait lands.
local function OnCastLanded()
    local target = Round.castTarget
    Round.castTarget = nil
    if target and not Round.over then Cast(target.x, target.y) end
end

local function OnWaterClicked(obj, data)
    if Round.over or Round.castTarget then return end
    if Round.biteLeft then return Hook() end
    local x, y = Round.WaterPoint(data.position)
    if not Round.InPond(x, y) then return Message(Language.GetText("hud.far")) end
    Round.castTarget = {x = x, y = y}
    Round.rodAnim:Play("Cast")
end

local function OnLure()
    if Round.over or not Round.lureReady then return end
    Audio():PlaySound("click")
    Round.lureReady = false
    local shade = LuaUtil.GetComponentByName(Round.hud.cd, "Image")
    shade.fillAmount = 1
    Round.lureTween = LuaUtil.DoSkillCdAction(shade, 0, Round.LURE_COOLDOWN, 1, nil, function() Round.lureReady = true end)
    Round.lureTween:Play()
    if Round.eater then
        local cur = Round.eater.com.curFish
        cur.swimSpeed = cur.swimSpeed * 2
    end
end

local function End()
    if Round.over then return end
    Round.over = true
    Looper.Remove("Update", Round.Update)
    if Round.lureTween then Round.lureTween:Kill() end
    Round.rodEvent:RemoveEventListener(Round.castKey)
    for _, fish in ipairs(Round.fish) do fish.com:SetIdleStatus() end
    LuaRes.RemoveUIPrefab("PondHud")
    print(string.format("pond: round over: %d catches, %d points", Round.catches, Round.score))
    Round.onEnd(Round.catches, Round.score)
end

function Round.Update()
    local dt = Engine.Time.deltaTime
    Round.timeLeft = math.max(0, Round.timeLeft - dt)
    for _, fish in ipairs(Round.fish) do
        if fish.rest then
            fish.rest = fish.rest - dt
            if fish.rest <= 0 then
                fish.rest = nil
                local cur = fish.com.curFish
                cur.swimScale, cur.swimAlpha = fish.scale or cur.swimScale, fish.alpha or cur.swimAlpha
                LuaUtil.SetActive(fish.obj, true)
                fish.com:SetIdleStatus()
            end
        end
    end
    local eater = Round.eater
    if eater and not Round.biteLeft and eater.com.curFish.swimSpeed == 0 then
        -- The fish's head is on the bait: a bite.
        Round.biteLeft = Round.BITE_SECONDS
        local p = LuaUtil.GetAnchoredPosition(Round.bait)
        LuaUtil.SetAnchoredPosition(Round.bite, p.x, p.y + 50)
        LuaUtil.SetActive(Round.bite, true)
        Audio():PlaySound("bite")
        Tip("hud.bite")
    elseif Round.biteLeft then
        Round.biteLeft = Round.biteLeft - dt
        if Round.biteLeft <= 0 then
            eater.com:SetIdleStatus()
            Audio():PlaySound("escape")
            Message(Language.GetText("hud.escaped"))
            ClearBait()
            Tip("hud.tip")
        end
    end
    RefreshHud()
    if Round.timeLeft <= 0 then End() end
end

local function OnHudShown(box)
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    Round.hud = {
        catch = elements:GetUIGameObject("Catch"), score = elements:GetUIGameObject("Score"),
        time = elements:GetUIGameObject("Time"), tip = elements:GetUIGameObject("Tip"),
        message = elements:GetUIGameObject("Message"), cd = elements:GetUIGameObject("Skill"):Find("Cd"),
        box = box,
    }
    LuaEvent.AddButtonListener(LuaUtil.GetComponentByName(elements:GetUIGameObject("BackButton"), "Button"), function()
        Audio():PlaySound("click")
        End()
    end)
    LuaEvent.AddButtonListener(LuaUtil.GetComponentByName(elements:GetUIGameObject("Skill"), "Button"), OnLure)
    LuaUtil.GetComponentByName(Round.hud.cd, "Image").fillAmount = 0
    Message("")
    Tip("hud.tip")
    RefreshHud()
    Looper.Add("Update", Round.Update)
end

-- The Pond scene is in: find its objects and start the round; onEnd(catches, score) at its end.
function Round.Start(onEnd)
    Round.onEnd = onEnd
    Round.catches, Round.score, Round.timeLeft, Round.lureReady = 0, 0, Round.SECONDS, true
    Round.over, Round.eater, Round.biteLeft, Round.castTarget, Round.lureTween = false, nil, nil, nil, nil
    Round.water = Scenes():FindGameObject("Pond/Water")
    Round.bait = Round.water:Find("Bait")
    Round.bite = Round.water:Find("Bite")
    Round.hook = Round.water:Find("Hook")
    Round.hookHome = LuaUtil.GetComponentByName(Round.hook, "Transform").localPosition
    local rod = Round.water:Find("Rod")
    Round.rodAnim = LuaUtil.GetComponentByName(rod, "Animator")
    Round.rodEvent = LuaUtil.GetComponentByName(rod, "AnimatorEvent")
    Round.castKey = Round.rodEvent:AddAnimationCompleteEventListener("cast", OnCastLanded)
    Round.fish = {}
    for i = 0, Round.water.childCount - 1 do
        local obj = Round.water:GetChild(i)
        local com = obj:GetComponent("M_Logic.FishAICom")
        if com then
            Round.fish[#Round.fish + 1] = {obj = obj, com = com, kind = KindOf(obj)}
        end
    end
    ClearBait()
    LuaEvent.AddGameObjectListener(Round.water, M_Core.UITouchEventType.ON_POINTER_CLICK, OnWaterClicked)
    Audio():PlayMusic("music_02", Pond.lobby.musicOn and 0.6 or 0)
    LuaRes.AddUIPrefab("PondHud", _GLayer.Second, OnHudShown)
end

return Round
