# Runs the player on the packed hello sample and logs in through simulated input, twice:
#  - an --input file clicks the account field, types "tide" and clicks the Login button;
#  - a --lua file does the same through Engine.SimulatedInput, aiming at the objects' screen rects.
# In both runs a --lua watcher (which also turns the login offline) quits with 0 once the status reads "Welcome, tide!" and with 1 when
# it doesn't within 10 seconds of game time. Then a bad --input file: status 2 and one line naming
# the file and the line. Needs PLAYER, PACKAGE and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

set(watch [[
PackageServer = nil  -- log in offline
local function Find(name)
  local layer = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.Third)
  return layer:Find("Login"):Find(name)
end
Looper.Add("Update", function()
  if M_Logic.LuaUtilHandler.GetText(Find("Status")) == "Welcome, tide!" then Engine.Application.Quit(0) end
  if Engine.Time.unscaledTime > 10 then Engine.Application.Quit(1) end
end)
]])
file(WRITE ${WORK}/watch.lua "${watch}")
file(WRITE ${WORK}/login.input [[
# The Login box fills the 1280 x 720 screen: the account field at (640, 400), the button at (640, 300).
1.0 click 640 400
1.2 text tide
1.4 click 640 300
]])
file(WRITE ${WORK}/drive.lua "${watch}" [[
local function Centre(name)
  local r = Find(name).transform.screenRect
  return r.x + r.width / 2, r.y + r.height / 2
end
local sim = Engine.SimulatedInput
sim.Click(Centre("Account"))
sim.Text("tide")
sim.Click(Centre("LoginButton"))
assert(sim.pending == 5, "five steps queued, got " .. tostring(sim.pending))
]])
file(WRITE ${WORK}/bad.input "0 click 1 2\n0.5 tap 3 4\n")

foreach(run "--input;${WORK}/login.input;--lua;${WORK}/watch.lua" "--lua;${WORK}/drive.lua")
  execute_process(COMMAND ${PLAYER} ${PACKAGE} --fixed-dt 0.02 --frames 1000 --data-dir ${WORK}/data ${run}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${run}: status ${status}\n${err}")
  endif()
endforeach()

execute_process(COMMAND ${PLAYER} ${PACKAGE} --frames 10 --data-dir ${WORK}/data --input ${WORK}/bad.input
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "bad.input: status '${status}', 2 expected\n${err}")
endif()
string(FIND "${err}" "tidewell: ${WORK}/bad.input:2: unknown event 'tap'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "bad.input: no line naming the file and the line on stderr:\n${err}")
endif()
