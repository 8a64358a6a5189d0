-- The hello package's Login box tweened from a script: a sequence of a move, a callback, an
-- interval and a fade, looping back and forth twice, checked at the times it should reach.
-- Run with --fixed-dt 0.125; quits with 0 when every check holds, 1 otherwise.
local U = M_Logic.LuaUtilHandler
local box = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.Third):Find("Login")
local title = box:Find("Title")
local tr = U.GetComponentByName(title, "Transform")
local text = U.GetComponentByName(title, "Text")
tr.localPosition = Engine.Vector3(0, 0, 0)
local a0 = text.color.a

local t0 = Engine.Time.unscaledTime
local function now() return Engine.Time.unscaledTime - t0 end
local marks = {}
local function mark(what) marks[#marks + 1] = string.format("%s@%.3f", what, now()) end

local counter = { value = 0 }
local s = U.DoSequenceAction(function() mark("complete") end)
s:Append(U.DoMoveAction(title, Engine.Vector3(0, 100, 0), 0.5, nil))
 :AppendCallback(function() mark("moved") end)
 :AppendInterval(0.25)
 :Append(U.DOFadeAction(title, "Text", 0, 0.25, nil))
 :Join(Tween.Float(0, 10, 0.25, function(v) counter.value = v end))
 :SetLoops(2, Tween.LoopType.Yoyo)
 :OnStepComplete(function() mark("loop") end)
assert(not s:IsPlaying(), "the sequence comes paused")
s:Play()

local failed = nil
local function expect(ok, what)
  if not ok and not failed then failed = string.format("at %.3f s: %s", now(), what) end
end
local function near(a, b) return math.abs(a - b) < 1e-3 end

-- Late in the frame, after the tweens have moved.
Looper.Add("LateUpdate", function()
  local t = now()
  if near(t, 0.25) then expect(near(tr.localPosition.y, 50), "half way up: y " .. tr.localPosition.y) end
  if near(t, 0.5) then expect(table.concat(marks, " ") == "moved@0.500", "moved: " .. table.concat(marks, " ")) end
  if near(t, 0.875) then
    expect(near(text.color.a, a0 / 2), "half faded: alpha " .. text.color.a)
    expect(near(counter.value, 5), "counter half way: " .. counter.value)
  end
  if near(t, 1.0) then expect(near(text.color.a, 0), "faded out: alpha " .. text.color.a) end
  if near(t, 2.0) then
    expect(table.concat(marks, " ") == "moved@0.500 loop@1.000 moved@1.500 loop@2.000 complete@2.000",
           "callbacks: " .. table.concat(marks, " "))
    expect(near(tr.localPosition.y, 0) and near(text.color.a, a0), "back at the start")
    expect(not s:IsPlaying() and s:IsComplete() and not IsNull(s), "complete, kept alive")
    s:Kill()
    expect(IsNull(s), "killed")
    if failed then print("tween check failed " .. failed) Engine.Application.Quit(1) else Engine.Application.Quit(0) end
  end
  if failed then print("tween check failed " .. failed) Engine.Application.Quit(1) end
  if t > 5 then print("tween check: the sequence never completed") Engine.Application.Quit(1) end
end)
