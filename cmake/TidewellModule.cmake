# Common compile settings for every target of the project.
add_library(tw_settings INTERFACE)
target_include_directories(tw_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(tw_settings INTERFACE -Wall -Wextra $<$<BOOL:${TW_WERROR}>:-Werror>)
# g++ 12 reports false -Wrestrict and -Wmaybe-uninitialized inside std::string and std::regex
# (GCC bugs 105329, 105651): keep them warnings under TW_WERROR.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tw_settings INTERFACE -Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()
if(TW_SANITIZE)
  target_compile_options(tw_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tw_settings INTERFACE -fsanitize=address,undefined)
endif()

# tw_module(NAME DEPS ...): a static library of every .cpp below the calling folder.
# Each folder of engine/ and framework/ is one module; cycles between framework modules
# are resolved at link time (CMake repeats static libraries on the link line).
function(tw_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tw_settings ${M_DEPS})
  else()
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC tw_settings ${M_DEPS})
  endif()
endfunction()

# tw_tests(NAME LABEL DEPS ...): one test executable of every .cpp in the calling folder.
function(tw_tests name label)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE tw_settings ${M_DEPS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       DISCOVERY_TIMEOUT 30)
endfunction()
