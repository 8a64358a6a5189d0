# Runs pond_fish.lua on the packed pond sample three times under fixed steps: twice with seed 7,
# which must give the same final fish positions, and once with seed 8, which must not (so the seed
# is what fixes them). Every run must exit 0. Needs PLAYER, PACKAGE, SCRIPT and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

function(run_fish seed out)
  execute_process(COMMAND ${PLAYER} ${PACKAGE} --fixed-dt 0.02 --seed ${seed} --frames 20000
                          --data-dir ${WORK}/data --lua ${SCRIPT}
                  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: status ${status}\n${stdout}\n${stderr}")
  endif()
  string(REGEX MATCH "pond fish: positions [^\n]*" line "${stdout}${stderr}")
  if(NOT line)
    message(FATAL_ERROR "seed ${seed}: no positions printed\n${stdout}\n${stderr}")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

run_fish(7 first)
run_fish(7 second)
run_fish(8 other)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "seed 7 gave two different runs:\n${first}\n${second}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 7 and 8 gave the same positions: ${first}")
endif()
message(STATUS "${first}")
