# tidewell --dev on a copy of the live-game fixture: a start packs everything, a start with no
# change packs nothing, a changed script repacks only its bundle, a source that doesn't pack runs
# nothing; then --watch (inotify, polling, and a game in loose-file script mode) with
# live_edit.lua editing a module while the game runs. Needs PLAYER, FIXTURE, DRIVER and WORK.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/start.lua "print('live start: ' .. tostring(Live.shown))\nEngine.Application.Quit(0)\n")
set(greeting BundleResources/Lua/game/greeting.lua)

function(fresh_source name)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(COPY ${FIXTURE}/ DESTINATION ${WORK}/${name})
endfunction()

# Runs the player; fails unless the status and every pattern on its output match.
function(expect what status)
  execute_process(COMMAND ${PLAYER} ${ARGN} --data-dir ${WORK}/data
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT got EQUAL status)
    message(FATAL_ERROR "${what}: status '${got}', ${status} expected\n${out}\n${err}")
  endif()
  foreach(pattern ${patterns})
    if(NOT "${out}${err}" MATCHES "${pattern}")
      message(FATAL_ERROR "${what}: the output lacks '${pattern}':\n${out}\n${err}")
    endif()
  endforeach()
endfunction()

fresh_source(src)
set(dev --dev ${WORK}/src --dev-cache ${WORK}/cache --frames 600 --lua ${WORK}/start.lua)
set(patterns "packed into [^\n]*: 3 of 3 bundles written" "live start: hello 1")
expect("the first start" 0 ${dev})
set(patterns "up to date in ${WORK}/cache/package" "live start: hello 1")
expect("a start with nothing changed" 0 ${dev})
file(WRITE ${WORK}/src/${greeting} "return { Text = function() return 'hello again' end }\n")
set(patterns "packed into [^\n]*: 1 of 3 bundles written" "live start: hello again")
expect("a start after a script changed" 0 ${dev})
file(WRITE ${WORK}/src/${greeting} "return {\n")
set(patterns "error: [^\n]*game/greeting.lua: Lua syntax error at line 2" "doesn't pack; nothing was run")
expect("a start with a script that doesn't compile" 2 ${dev})

# watch option @ source folder @ script mode (bundle: the Lua bundle's scripts; loose: the files)
foreach(mode "--watch@inotify@bundle" "--watch-poll@poll@bundle" "--watch@loose@loose")
  string(REPLACE "@" ";" parts "${mode}")
  list(GET parts 0 option)
  list(GET parts 1 name)
  list(GET parts 2 scripts)
  fresh_source(${name})
  if(scripts STREQUAL "loose")
    file(READ ${WORK}/${name}/scenes/boot.json scene)
    string(REPLACE "\"luaBundleMode\": true" "\"luaBundleMode\": false" scene "${scene}")
    if(NOT scene MATCHES "\"luaBundleMode\": false")
      message(FATAL_ERROR "the fixture's boot scene names no luaBundleMode to turn off")
    endif()
    file(WRITE ${WORK}/${name}/scenes/boot.json "${scene}")
  endif()
  file(READ ${DRIVER} driver)
  file(WRITE ${WORK}/${name}.lua "SOURCE = [==[${WORK}/${name}]==]\n${driver}")
  set(patterns "live edit: checked"
               "${name}/BundleResources/Lua/game/greeting.lua: Lua syntax error at line 2"
               "module 'game.greeting' failed as it ran again; its old code keeps running: game/greeting.lua:2: greeting broke")
  expect("${option}" 0 --dev ${WORK}/${name} ${option} --dev-cache ${WORK}/cache-${name} --lua ${WORK}/${name}.lua)
endforeach()
