# --strict: a run that logs an error exits non-zero even though the game went on, naming the count
# and the first error on stderr; a clean run and a run without --strict keep status 0.
# Needs PLAYER, PACKAGE and WORK.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/clean.lua "Engine.Application.Quit(0)\n")
# A missing bundle is logged as an error and the script goes on.
file(WRITE ${WORK}/logs.lua [[
assert(Engine.AssetBundle.LoadFromFile(Engine.Application.persistentDataPath .. "/missing.kelpo3d") == nil)
Engine.Application.Quit(0)
]])

# script @ options @ expected status @ text expected on stderr ("-" for none)
set(cases
  "clean.lua@--strict@0@-"
  "logs.lua@@0@-"
  "logs.lua@--strict@1@tidewell: --strict: [0-9]+ errors? (was|were) logged during the run. the first: [^\n]*missing.kelpo3d")
foreach(c ${cases})
  string(REPLACE "@" ";" parts "${c}")
  list(GET parts 0 script)
  list(GET parts 1 option)
  list(GET parts 2 expected)
  list(GET parts 3 text)
  execute_process(COMMAND ${PLAYER} ${PACKAGE} --frames 3000 --data-dir ${WORK}/data --lua ${WORK}/${script} ${option}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "${script} ${option}: status '${status}', ${expected} expected\n${err}")
  endif()
  if(NOT text STREQUAL "-" AND NOT err MATCHES "${text}")
    message(FATAL_ERROR "${script} ${option}: stderr lacks '${text}':\n${err}")
  endif()
endforeach()
