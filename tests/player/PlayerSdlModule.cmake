# The SDL stack loads with the SDL module, only when a window, a screenshot or a device is asked
# for, and libcurl, libsndfile, libzip and libcrypto with their first use: the player names none
# of them among the libraries loaded at its start; a screenshot loads the module from build/lib; a player
# whose folder has no module beside it runs headless with one line naming what is missing, and
# fails a screenshot with that reason. Needs PLAYER, PACKAGE, OBJDUMP and WORK.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/alone/bin)

execute_process(COMMAND ${OBJDUMP} -p ${PLAYER} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump -p ${PLAYER} failed")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]*(SDL|curl|sndfile|libzip|crypto)[^\n]*" lazy_needed "${headers}")
if(lazy_needed)
  message(FATAL_ERROR "the player loads at start what it should load on first use: ${lazy_needed}")
endif()

set(common ${PACKAGE} --frames 1 --fixed-dt 0.016 --data-dir ${WORK}/data)
execute_process(COMMAND ${PLAYER} ${common} --screenshot ${WORK}/shot.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/shot.png OR NOT err MATCHES "Window: offscreen")
  message(FATAL_ERROR "a screenshot through the SDL module: status '${status}'\n${out}${err}")
endif()

# The same program in a folder without the module (a hard link keeps /proc/self/exe there).
file(CREATE_LINK ${PLAYER} ${WORK}/alone/bin/tidewell COPY_ON_ERROR)
set(missing "the SDL module is missing \\(looked for [^)]*alone/lib/libtidewell_sdl.so")
execute_process(COMMAND ${WORK}/alone/bin/tidewell ${common} --window
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err MATCHES "Window: null \\(sdl: ${missing}"
   OR NOT err MATCHES "Audio output: silent \\(${missing}")
  message(FATAL_ERROR "--window without the module: status '${status}'\n${out}${err}")
endif()
execute_process(COMMAND ${WORK}/alone/bin/tidewell ${common} --screenshot ${WORK}/never.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "can't open a window: ${missing}")
  message(FATAL_ERROR "--screenshot without the module: status '${status}'\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
