# korvane_library(NAME folder DEPS ...): one static library per code folder, built from the
# folder's sources. DEPS lists the Korvane libraries (and system targets) it may use; the layer
# check below refuses a dependency or include that points up the layers, or an include of a Korvane
# folder the library does not reach, so a wrong-way include fails the build.

set(KORVANE_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
set_property(GLOBAL PROPERTY KORVANE_LAYER_TARGETS "")

function(korvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(KORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Folder of a target name: korvane_engine_core -> engine/core.
function(_korvane_folder_of target out)
  string(REGEX REPLACE "^korvane_" "" rel "${target}")
  string(REPLACE "_" "/" rel "${rel}")
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

function(korvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC "${KORVANE_ROOT}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})
    korvane_warnings(${name})
  else()
    # A header-only folder (or one still being written) is an interface library.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${KORVANE_ROOT}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM})
  endif()

  set_property(GLOBAL APPEND PROPERTY KORVANE_LAYER_TARGETS ${name})
endfunction()

# korvane_test_alloc: the shared heap-allocation counter (it replaces global operator
# new/delete), built once and linked as objects into every test and benchmark executable so
# each has exactly one replacement. Safe to call more than once.
function(korvane_test_alloc_library)
  if(NOT TARGET korvane_test_alloc)
    add_library(korvane_test_alloc OBJECT
      "${KORVANE_ROOT}/tests/support/AllocCounter.cpp" "${KORVANE_ROOT}/tests/support/AllocCounter.h")
    target_include_directories(korvane_test_alloc PUBLIC "${KORVANE_ROOT}")
    korvane_warnings(korvane_test_alloc)
  endif()
endfunction()

# korvane_test_suite(NAME dir DEPS ...): one GoogleTest executable per tested folder.
function(korvane_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  korvane_test_alloc_library()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} korvane_test_alloc GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${KORVANE_ROOT}")
  korvane_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KORVANE_SOURCE_DIR=${KORVANE_ROOT}")
endfunction()

# Runs at every build: each code folder (every korvane_library, and app/) may depend on and include
# only itself and the folders beneath it. The dependencies are read from the targets once every
# folder is defined, so the order of definition does not matter.
function(korvane_layer_check)
  get_property(targets GLOBAL PROPERTY KORVANE_LAYER_TARGETS)
  if(TARGET korvane_app)
    list(APPEND targets korvane_app)
  endif()
  set(rules "")
  foreach(target IN LISTS targets)
    _korvane_folder_of(${target} folder)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(private_links ${target} LINK_LIBRARIES)
      list(APPEND links ${private_links})
    endif()
    string(REGEX MATCHALL "korvane_[a-z0-9_]+" deps "${links}")
    list(REMOVE_DUPLICATES deps)
    set(dep_folders "")
    foreach(dep IN LISTS deps)
      if(TARGET ${dep})
        _korvane_folder_of(${dep} dep_folder)
        list(APPEND dep_folders "${dep_folder}")
      endif()
    endforeach()
    string(REPLACE ";" "," deps_csv "${dep_folders}")
    list(APPEND rules "${folder}=${deps_csv}")
  endforeach()
  set(rules_file "${CMAKE_BINARY_DIR}/korvane_layers.txt")
  string(REPLACE ";" "\n" rules_text "${rules}")
  file(WRITE "${rules_file}" "${rules_text}\n")
  add_custom_target(korvane_layer_check ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${KORVANE_ROOT} -DRULES=${rules_file}
            -P "${KORVANE_ROOT}/cmake/CheckLayers.cmake"
    COMMENT "Checking that dependencies and includes point down the layers"
    VERBATIM)
endfunction()
