cmake_minimum_required(VERSION 3.25)
# Builds the scratch tree for one CASE, runs the layer check on it and compares the outcome.
# The base tree is correct and spans every layer; its rules are listed top-down, users before the
# folders they use, so the check must not depend on their order. A case adds one rule line (a
# folder's lines add up) and/or one source file, and names the failure it expects.

file(REMOVE_RECURSE "${SCRATCH}")
function(source path)
  string(REPLACE ";" "\n" text "${ARGN}")
  file(WRITE "${SCRATCH}/${path}" "${text}\n")
endfunction()

source(engine/core/Types.h "#pragma once" "#include <cstdint>")
source(framework/base/Base.h "#include \"engine/core/Types.h\"")
source(packages/sdk/Sdk.h "#include <engine/core/Types.h>")
source(game/core/Entry.h "#include \"framework/base/Base.h\"")
source(game/units/Unit.h "#include \"game/core/Entry.h\"" "  #  include <packages/sdk/Sdk.h>")
source(game/flow/Boot.cpp "#include \"game/units/Unit.h\"" "#include <engine/core/Types.h>" "#include <vector>")
source(app/main.cpp "#include \"game/flow/Boot.h\"" "#include \"engine/core/Types.h\"")
set(rules
  "app=game/flow"
  "game/flow=game/units,game/core"
  "game/units=game/core,packages/sdk"
  "game/core=framework/base"
  "packages/sdk=engine/core"
  "framework/base=engine/core"
  "engine/core=")

set(expect "")
if(CASE STREQUAL "correct")
elseif(CASE STREQUAL "engine_declares_framework")
  list(APPEND rules "engine/core=framework/base")
  set(expect "engine/core declares a dependency on framework/base, which sits above it")
elseif(CASE STREQUAL "angled_include_upward")
  source(engine/core/Types.cpp "#include <framework/base/Base.h>")
  set(expect "engine/core/Types.cpp: includes framework/base/Base.h, but framework/base sits above engine/core")
elseif(CASE STREQUAL "quoted_include_upward")
  source(packages/sdk/Sdk.cpp "#include \"game/core/Entry.h\"")
  set(expect "packages/sdk/Sdk.cpp: includes game/core/Entry.h, but game/core sits above packages/sdk")
elseif(CASE STREQUAL "game_folder_includes_flow")
  list(APPEND rules "game/units=game/flow")
  source(game/units/Unit.cpp "#include \"game/flow/Boot.h\"")
  set(expect "game/units declares a dependency on game/flow, which sits above it")
elseif(CASE STREQUAL "game_core_includes_game_folder")
  list(APPEND rules "game/core=game/units")
  source(game/core/Entry.cpp "#include \"game/units/Unit.h\"")
  set(expect "game/core/Entry.cpp: includes game/units/Unit.h, but game/units sits above game/core")
elseif(CASE STREQUAL "game_services_includes_core")
  list(APPEND rules "game/services=game/core")
  source(game/services/Ads.cpp "#include \"game/core/Entry.h\"")
  set(expect "game/services declares a dependency on game/core, which sits above it")
elseif(CASE STREQUAL "app_includes_undeclared")
  source(app/Run.cpp "#include \"framework/log/Log.h\"")
  set(expect "app/Run.cpp: includes framework/log/Log.h, but app does not depend on framework/log")
elseif(CASE STREQUAL "sideways_include_undeclared")
  source(game/core/Entry.cpp "#include <packages/sdk/Sdk.h>")
  set(expect "game/core/Entry.cpp: includes packages/sdk/Sdk.h, but game/core does not depend on packages/sdk")
else()
  message(FATAL_ERROR "Unknown case '${CASE}'")
endif()

string(REPLACE ";" "\n" rules_text "${rules}")
file(WRITE "${SCRATCH}/rules.txt" "${rules_text}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SCRATCH} -DRULES=${SCRATCH}/rules.txt -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(expect STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The check refused a correct tree:\n${out}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree with a wrong-way dependency; expected: ${expect}")
  endif()
  string(FIND "${out}" "${expect}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check failed for another reason; expected: ${expect}\nGot:\n${out}")
  endif()
endif()
