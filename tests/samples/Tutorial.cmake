# The first-game tutorial (docs/guides/first-game.md) as a reader follows it: every file the guide
# shows is the file in the repository, the packer makes the package without a warning, the test
# script clicks the button under --strict, and the input file does the same with a screenshot.
# Needs ROOT (the source tree of the project), PACK, PLAYER and WORK.
cmake_minimum_required(VERSION 3.20)
set(guide ${ROOT}/docs/guides/first-game.md)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

# Each block of the guide preceded by "<!-- file: PATH -->" must be the file PATH of the project.
file(READ ${guide} rest)
set(shown 0)
while(TRUE)
  # One block at a time: the files hold ';' and '[', which a CMake list would split on.
  string(FIND "${rest}" "<!-- file: " at)
  if(at EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(REGEX MATCH "^<!-- file: ([^ ]+) -->\n```[a-z]*\n([^`]*)```" block "${rest}")
  if(NOT block)
    message(FATAL_ERROR "${guide}: a '<!-- file: PATH -->' mark without a fenced block right below it")
  endif()
  set(path ${CMAKE_MATCH_1})
  set(content "${CMAKE_MATCH_2}")
  string(LENGTH "${block}" used)
  string(SUBSTRING "${rest}" ${used} -1 rest)
  math(EXPR shown "${shown} + 1")
  if(NOT EXISTS ${ROOT}/${path})
    message(FATAL_ERROR "${guide} shows ${path}, which the project lacks")
  endif()
  file(READ ${ROOT}/${path} actual)
  if(NOT content STREQUAL actual)
    message(FATAL_ERROR "${guide} shows ${path} otherwise than the file is; make them the same")
  endif()
endwhile()
if(shown LESS 5)
  message(FATAL_ERROR "${guide}: only ${shown} files shown; the marks '<!-- file: PATH -->' are missing")
endif()

execute_process(COMMAND ${PACK} ${ROOT}/samples/tutorial ${WORK}/package
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err MATCHES "warning")
  message(FATAL_ERROR "tidewell-pack: status ${status}\n${out}\n${err}")
endif()

execute_process(COMMAND ${PLAYER} ${WORK}/package --fixed-dt 0.02 --frames 2000 --strict --data-dir ${WORK}/data
                        --lua ${ROOT}/tests/samples/tutorial/click.lua
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "tutorial: checked 2 clicks")
  message(FATAL_ERROR "--lua click.lua: status ${status}\n${out}\n${err}")
endif()

execute_process(COMMAND ${PLAYER} ${WORK}/package --fixed-dt 0.02 --frames 2000 --strict --data-dir ${WORK}/data
                        --input ${ROOT}/tests/samples/tutorial/clicks.txt --screenshot ${WORK}/tutorial.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "tutorial: Clicks: 2" OR NOT EXISTS ${WORK}/tutorial.png)
  message(FATAL_ERROR "--input clicks.txt: status ${status}\n${out}\n${err}")
endif()
message(STATUS "tutorial: the guide's files, the package, the test script and the input file agree")
