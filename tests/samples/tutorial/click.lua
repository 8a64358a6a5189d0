-- click.lua: clicks the tutorial's button twice and checks the text after each click.
-- Run with: tidewell PACKAGE --fixed-dt 0.02 --strict --lua click.lua
local LuaUtil = M_Logic.LuaUtilHandler
local want = { "Clicks: 1", "Clicks: 2" }
local frames = 0

local function ClickButton()
    local r = Counter.box:Find("Button").transform.screenRect
    Engine.SimulatedInput.Click(r.x + r.width / 2, r.y + r.height / 2)
end

-- LateUpdate runs after every component's update, so the input fed this frame has reached the
-- button by then.
Looper.Add("LateUpdate", function()
    frames = frames + 1
    if frames > 300 then
        print("tutorial: FAIL: after " .. Counter.clicks .. " clicks the text is '" ..
              (Counter.message and LuaUtil.GetText(Counter.message) or "(no box)") .. "'")
        return Engine.Application.Quit(1)
    end
    if not Counter.message or Engine.SimulatedInput.pending > 0 then return end
    local shown = LuaUtil.GetText(Counter.message)
    if Counter.clicks > 0 and shown ~= want[Counter.clicks] then
        print("tutorial: FAIL: the text is '" .. shown .. "', not '" .. want[Counter.clicks] .. "'")
        return Engine.Application.Quit(1)
    end
    if Counter.clicks == #want then
        print("tutorial: checked " .. #want .. " clicks")
        return Engine.Application.Quit(0)
    end
    ClickButton()
end)
