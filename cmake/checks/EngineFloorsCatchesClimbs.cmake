# Run by ctest: EngineFloors.cmake over a small engine of its own making must pass where every
# include goes down, and fail naming each climbing include by file and line (counted past lines
# with semicolons, brackets and a continued macro), a same-floor include and a folder on no floor.
#   cmake -DWORK_DIR=... -P EngineFloorsCatchesClimbs.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED WORK_DIR)
  message(FATAL_ERROR "EngineFloorsCatchesClimbs.cmake: WORK_DIR is not set")
endif()
set(check ${CMAKE_CURRENT_LIST_DIR}/EngineFloors.cmake)

function(run_check engine_dir result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${engine_dir} -P ${check}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(sound ${WORK_DIR}/sound)
file(REMOVE_RECURSE ${sound})
file(WRITE ${sound}/system/Paths.h "#pragma once\n")
file(WRITE ${sound}/core/Node.h "#include \"engine/system/Paths.h\"\n#include <vector>\n")
file(WRITE ${sound}/render/Sprite.cpp "#include \"engine/core/Node.h\"\n#include \"engine/render/Sprite.h\"\n")
file(WRITE ${sound}/headless/App.cpp "#include \"engine/render/Sprite.h\"\n")
run_check(${sound} status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "an engine whose includes all go down failed the check:\n${output}")
endif()

set(climbing ${WORK_DIR}/climbing)
file(REMOVE_RECURSE ${climbing})
file(WRITE ${climbing}/core/Node.cpp "#include \"engine/core/Node.h\"
int a[2] = {1, 2}; // [ unbalanced
#define TWO_LINES(x) \\
    (x)
  #  include \"engine/render/Sprite.h\"
")
file(WRITE ${climbing}/system/Paths.cpp "// ;;
#include \"engine/core/Log.h\"
")
file(WRITE ${climbing}/platform/Window.cpp "#include \"engine/headless/App.h\"\n")
file(WRITE ${climbing}/newfolder/Thing.h "#include \"engine/core/Node.h\"\n")
run_check(${climbing} status output)
if(status EQUAL 0)
  message(FATAL_ERROR "an engine with climbing includes passed the check:\n${output}")
endif()
foreach(expected "core/Node.cpp:5: core \\(floor 1\\) includes render \\(floor 2\\)"
                 "system/Paths.cpp:2: system \\(floor 0\\) includes core \\(floor 1\\)"
                 "platform/Window.cpp:1: platform \\(floor 4\\) includes headless \\(floor 4\\)"
                 "newfolder/Thing.h: folder newfolder is on no floor")
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "the check did not report \"${expected}\":\n${output}")
  endif()
endforeach()
message(STATUS "the floors check names every climbing include")
