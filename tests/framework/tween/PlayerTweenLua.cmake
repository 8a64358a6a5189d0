# Runs the player on the packed hello sample with the tween check script under a fixed step and
# expects status 0. Needs PLAYER, PACKAGE, WORK and SCRIPT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND ${PLAYER} ${PACKAGE} --frames 400 --fixed-dt 0.125 --data-dir ${WORK}/data --lua ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tween check: status ${status}\n${out}\n${err}")
endif()
