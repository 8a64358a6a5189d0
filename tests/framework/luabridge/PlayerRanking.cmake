# The hello sample's Ranking box driven headless end to end: a --lua script scrolls the 1,000-row
# list with simulated drags, checks on every frame that no more clones live than the window allows
# and that every shown row carries the text of its data index, then presses the language button
# and checks that the texts changed. The script quits with 0 when all held, 1 (after printing why)
# otherwise. Needs PLAYER, PACKAGE and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/ranking.lua [[
PackageServer = nil
local sim = Engine.SimulatedInput
local Util = M_Logic.LuaUtilHandler
local Language = M_Logic.LuaLanguageHandler
local list = Ranking.list
local content = list.parentNode
local view = list.viewport.screenRect
local row = list.childNode.transform.rect.height + list.itemSpaceY
local window = math.ceil(view.height / row) + 1   -- clones a filled window holds
local cx = view.x + view.width / 2

local function Fail(why)
  print("FAIL: " .. why)
  Engine.Application.Quit(1)
end

-- Every shown row shows its own datum; returns the largest data index shown, or nil on a failure.
local function CheckRows()
  local clones, largest = content.childCount - 1, -1
  if clones > window + 1 then return Fail(clones .. " clones live, the window holds " .. window + 1) end
  for i = 0, content.childCount - 1 do
    local obj = content:GetChild(i)
    local data = tonumber(string.match(obj.name, "^item%d+_(%d+)$"))
    if data and obj.activeSelf then
      local want = string.format(Language.GetText("list.row"), data + 1, Ranking.PlayerName(data + 1))
      local got = Util.GetText(obj:Find("Label"))
      if got ~= want then return Fail(obj.name .. " shows '" .. got .. "', not '" .. want .. "'") end
      if data > largest then largest = data end
    end
  end
  return largest
end

for _ = 1, 6 do sim.Drag(cx, view.y + 60, cx, view.y + view.height - 40, 15) end
local stage, wait, farthest = "scroll", 0, 0
Looper.Add("Update", function()
  local largest = CheckRows()
  if not largest then return end
  if largest > farthest then farthest = largest end
  if sim.pending > 0 then return end
  wait = wait + 1
  if wait < 60 then return end  -- inertia settles
  if stage == "scroll" then
    if farthest < 50 then return Fail("the drags reached data index " .. farthest .. " only") end
    local button = Ranking.box:Find("SwitchButton").transform.screenRect
    sim.Click(button.x + button.width / 2, button.y + button.height / 2)
    stage, wait = "switch", 0
  elseif stage == "switch" then
    if Language.GetType() ~= _GLanguageType.zhTW then return Fail("the language did not switch") end
    local label = Util.GetText(Ranking.box:Find("SwitchButton/Label"))
    if label ~= "简体" then return Fail("the switch button reads '" .. label .. "'") end
    print("scrolled to data index " .. farthest .. ", language switched")
    Engine.Application.Quit(0)
  end
end)
]])
execute_process(COMMAND ${PLAYER} ${PACKAGE} --fixed-dt 0.02 --frames 3000 --data-dir ${WORK}/data --lua ${WORK}/ranking.lua
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ranking.lua: status ${status}\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "language switched")
  message(FATAL_ERROR "ranking.lua: the run ended before the checks\n${out}")
endif()
