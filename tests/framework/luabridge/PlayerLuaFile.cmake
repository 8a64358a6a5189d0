# Runs the player on the packed hello sample with a --lua file, twice:
#  - a script that reads _GConst.APP_NAME, finds the Login box under layer_2 and quits with 0: status 0;
#  - a script that raises: a non-zero status and one line on stderr naming the file;
#  - HelloAudioScenes.lua, under fixed steps: music, a sound, a scene switch: status 0.
# Frames are paced to real time (the start-up's bundle reads run on the asset worker) and the run
# ends as soon as the script quits or raises. Needs PLAYER, PACKAGE and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

file(WRITE ${WORK}/ok.lua [[
assert(_GConst.APP_NAME == "Tidewell", "APP_NAME")
local layer = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.Third)
assert(layer.name == "layer_2", "layer name")
local box = layer:Find("Login")
assert(box ~= nil, "no Login box under layer_2")
assert(M_Logic.LuaUtilHandler.GetText(box:Find("Title")) == "Tidewell", "title")
Engine.Application.Quit(0)
]])
file(WRITE ${WORK}/fails.lua [[
error("raised on purpose")
]])

execute_process(COMMAND ${PLAYER} ${PACKAGE} --frames 3000 --data-dir ${WORK}/data --lua ${WORK}/ok.lua
                RESULT_VARIABLE okStatus OUTPUT_VARIABLE okOut ERROR_VARIABLE okErr)
if(NOT okStatus EQUAL 0)
  message(FATAL_ERROR "ok.lua: status ${okStatus}\n${okErr}")
endif()

execute_process(COMMAND ${PLAYER} ${PACKAGE} --frames 3000 --data-dir ${WORK}/data --lua ${WORK}/fails.lua
                RESULT_VARIABLE failStatus OUTPUT_VARIABLE failOut ERROR_VARIABLE failErr)
if(failStatus EQUAL 0 OR NOT failStatus MATCHES "^[0-9]+$")
  message(FATAL_ERROR "fails.lua: status '${failStatus}', a non-zero exit expected\n${failErr}")
endif()
string(REGEX MATCH "tidewell: --lua [^\n]*fails.lua: [^\n]*raised on purpose" line "${failErr}")
if(NOT line)
  message(FATAL_ERROR "fails.lua: no line naming the file and the error on stderr:\n${failErr}")
endif()

# Audio and scenes on the hello sample, deterministic under fixed steps and the silent output.
execute_process(COMMAND ${PLAYER} ${PACKAGE} --frames 1500 --fixed-dt 0.02 --data-dir ${WORK}/data
                        --lua ${CMAKE_CURRENT_LIST_DIR}/HelloAudioScenes.lua
                RESULT_VARIABLE avStatus OUTPUT_VARIABLE avOut ERROR_VARIABLE avErr)
if(NOT avStatus EQUAL 0)
  message(FATAL_ERROR "HelloAudioScenes.lua: status ${avStatus}\n${avErr}\n${avOut}")
endif()
