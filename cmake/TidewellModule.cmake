# Common compile settings for every target of the project.
add_library(tw_settings INTERFACE)
target_include_directories(tw_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(tw_settings INTERFACE -Wall -Wextra $<$<BOOL:${TW_WERROR}>:-Werror>)
# g++ 12 reports false -Wrestrict and -Wmaybe-uninitialized inside std::string and std::regex
# (GCC bugs 105329, 105651): keep them warnings under TW_WERROR.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tw_settings INTERFACE -Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()
# Fuzzing: the whole project carries coverage instrumentation and the sanitizers; only the fuzz
# targets link libFuzzer's driver (tests/fuzz).
if(TW_FUZZ)
  target_compile_options(tw_settings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tw_settings INTERFACE -fsanitize=address,undefined)
endif()
# The Lua stack-balance guards of the binding layer (engine/lua/LuaStackCheck.h).
target_compile_definitions(tw_settings INTERFACE $<$<OR:$<CONFIG:Debug>,$<BOOL:${TW_SANITIZE}>>:TW_LUA_STACK_CHECKS>)
if(TW_SANITIZE)
  target_compile_options(tw_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tw_settings INTERFACE -fsanitize=address,undefined)
endif()

# tw_module(NAME [REGISTERS] DEPS ...): a static library of every .cpp below the calling folder,
# except subfolders with a CMakeLists.txt of their own (modules of their own). Each module names
# the modules it uses in DEPS; they must form a graph without loops (tw_check_module_graph), and
# a module's sources include only its own headers and those of modules it reaches through DEPS
# (the module_graph test). REGISTERS: one of its files defines TW_MODULE_REGISTRATION(NAME)
# (engine/core/ModuleRegistry.h), which every program linking libtidewell runs at start.
# EXCLUDE sub...: subfolders left out of this build (a backend the build does without).
function(tw_module name)
  cmake_parse_arguments(M "REGISTERS" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE nested ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n ${nested})
    get_filename_component(d ${n} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${d}/")
  endforeach()
  foreach(sub ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tw_settings ${M_DEPS})
  else()
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC tw_settings ${M_DEPS})
  endif()
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TW_MODULES ${name})
  set_property(GLOBAL PROPERTY TW_MODULE_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY TW_MODULE_DEPS_${name} ${M_DEPS})
  if(M_REGISTERS)
    set_property(GLOBAL APPEND PROPERTY TW_REGISTERING_MODULES ${name})
  endif()
endfunction()

# Depth-first walk from one module; a module met again while still on the path is a loop.
function(_tw_visit_module name path)
  get_property(state GLOBAL PROPERTY _TW_VISIT_${name})
  if(state STREQUAL "done")
    return()
  endif()
  if(state STREQUAL "open")
    list(APPEND path ${name})
    list(FIND path ${name} at)
    list(SUBLIST path ${at} -1 loop)
    string(REPLACE ";" " -> " loop "${loop}")
    message(FATAL_ERROR "Module loop: ${loop}. Break it by moving the shared part below both "
                        "modules or by an interface in the lower one (docs/architecture.md).")
  endif()
  set_property(GLOBAL PROPERTY _TW_VISIT_${name} open)
  get_property(modules GLOBAL PROPERTY TW_MODULES)
  get_property(deps GLOBAL PROPERTY TW_MODULE_DEPS_${name})
  set(level 0)
  foreach(dep ${deps})
    if(dep IN_LIST modules)
      _tw_visit_module(${dep} "${path};${name}")
      get_property(dl GLOBAL PROPERTY _TW_LEVEL_${dep})
      math(EXPR dl "${dl} + 1")
      if(dl GREATER level)
        set(level ${dl})
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _TW_LEVEL_${name} ${level})
  set_property(GLOBAL PROPERTY _TW_VISIT_${name} done)
endfunction()

# Fails the configure step on a loop between modules, and writes the module graph (lowest
# modules first) to module-graph.txt in the build folder: one line per module, its folder,
# its level and the modules it uses. The module_graph test checks the sources against it and
# docs/architecture.md against its text.
function(tw_check_module_graph)
  get_property(modules GLOBAL PROPERTY TW_MODULES)
  foreach(m ${modules})
    _tw_visit_module(${m} "")
  endforeach()
  set(lines "")
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY TW_MODULE_DIR_${m})
    get_property(level GLOBAL PROPERTY _TW_LEVEL_${m})
    get_property(deps GLOBAL PROPERTY TW_MODULE_DEPS_${m})
    set(used "")
    foreach(dep ${deps})
      if(dep IN_LIST modules)
        get_property(ddir GLOBAL PROPERTY TW_MODULE_DIR_${dep})
        list(APPEND used ${ddir})
      endif()
    endforeach()
    list(SORT used)
    string(REPLACE ";" " " used "${used}")
    if(level LESS 10)
      set(level "0${level}")
    endif()
    list(APPEND lines "${level} ${dir} ${used}")
  endforeach()
  list(SORT lines)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${PROJECT_BINARY_DIR}/module-graph.txt "${text}\n")
  _tw_write_module_list()
endfunction()

# tw_modules: the registrations of every REGISTERS module, lowest modules first (a module's
# types may derive from those of the modules it uses). Its one source is compiled into each
# program that links it, where a static initializer adds the modules to ModuleRegistry.
function(_tw_write_module_list)
  get_property(registering GLOBAL PROPERTY TW_REGISTERING_MODULES)
  set(ordered "")
  foreach(m ${registering})
    get_property(level GLOBAL PROPERTY _TW_LEVEL_${m})
    if(level LESS 10)
      set(level "0${level}")
    endif()
    list(APPEND ordered "${level}:${m}")
  endforeach()
  list(SORT ordered)
  set(decls "")
  set(calls "")
  set(names "")
  foreach(entry ${ordered})
    string(REGEX REPLACE "^[0-9]+:" "" m "${entry}")
    list(APPEND names ${m})
    string(APPEND decls "void TwRegisterModule_${m}(::tw::ModuleRegistry& modules);\n")
    string(APPEND calls "    TwRegisterModule_${m}(modules);\n")
  endforeach()
  set(out ${PROJECT_BINARY_DIR}/generated/ModuleList.cpp)
  set(text "// Written by the build (cmake/TidewellModule.cmake) from the modules that say REGISTERS.\n#include \"engine/core/ModuleRegistry.h\"\n\n${decls}\nnamespace {\n[[maybe_unused]] const bool kModulesAdded = [] {\n    ::tw::ModuleRegistry& modules = ::tw::ModuleRegistry::Instance();\n${calls}    return true;\n}();\n}  // namespace\n")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${out} "${text}")
  endif()
  add_library(tw_modules INTERFACE)
  target_sources(tw_modules INTERFACE ${out})
  target_link_libraries(tw_modules INTERFACE tw_settings ${names})
endfunction()

# tw_loads_sdl_module(TARGET [LINKED]): TARGET may load the SDL module (engine/sdl) at run time.
# The module binds to TARGET's engine code, so TARGET exports the symbols the module names (the
# dynamic list engine/sdl writes) and takes render, audio and ui whole: the module calls into them
# (the UI draw list, geometry, text layout, scene projection) where a headless program may call
# nothing. LINKED: TARGET links the module instead, loaded at start (tests and benchmarks that call
# the SDL backends directly); the linker then takes and exports what the module needs.
set(CMAKE_LINK_LIBRARY_USING_tw_needed "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_tw_needed_SUPPORTED TRUE)
function(tw_loads_sdl_module target)
  cmake_parse_arguments(M "LINKED" "" "" ${ARGN})
  add_dependencies(${target} tidewell_sdl)
  if(M_LINKED)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:tw_needed,tidewell_sdl>")
  else()
    set(exports ${PROJECT_BINARY_DIR}/lib/tidewell_sdl.exports)
    add_dependencies(${target} tidewell_sdl_exports)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports})
    target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${exports}" "LINKER:--whole-archive"
                        "$<TARGET_FILE:tw_engine_render>" "$<TARGET_FILE:tw_engine_audio>"
                        "$<TARGET_FILE:tw_engine_ui>" "LINKER:--no-whole-archive")
  endif()
endfunction()

# tw_tests(NAME LABEL DEPS ...): one test executable of every .cpp in the calling folder.
# Tests may build image fixtures with SDL surfaces, so SDL is at hand (the engine itself links none).
function(tw_tests name label)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE tw_settings ${M_DEPS} PkgConfig::SDL2 GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       DISCOVERY_TIMEOUT 30)
endfunction()
