# Writes the dynamic list of a program that loads the SDL module: every C++ symbol the module
# names (the ones it calls and the vague-linkage ones it carries, so both sides share one copy).
# The program exports just these instead of all its symbols, which keeps its dynamic symbol table,
# and the stack traces of its log that search it, small.
#   cmake -DNM=<nm> -DMODULE=<libtidewell_sdl.so> -DOUT=<file> -P SdlModuleExports.cmake
execute_process(COMMAND ${NM} -D --format=posix ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -D ${MODULE} failed")
endif()
string(REGEX MATCHALL "(^|\n)_Z[A-Za-z0-9_.$]*" names "${listing}")
list(TRANSFORM names STRIP)
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n")
foreach(n ${names})
  string(APPEND text "  \"${n}\";\n")
endforeach()
string(APPEND text "};\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
