# Run by ctest: configures a tiny parent project that add_subdirectory()s this tree and builds
# veyrun_game plus an executable on it, so every path in the tree stays relative to its own
# CMakeLists. Reuses WORK_DIR between runs, so only the first run builds from scratch.
#   cmake -DVEYRUN_ROOT=... -DWORK_DIR=... -DGENERATOR=... -DCXX_COMPILER=... -P ParentProject.cmake
foreach(variable VEYRUN_ROOT WORK_DIR GENERATOR CXX_COMPILER C_COMPILER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ParentProject.cmake: ${variable} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR}/source)
file(WRITE ${WORK_DIR}/source/CMakeLists.txt.new "cmake_minimum_required(VERSION 3.20)
project(VeyrunParent LANGUAGES C CXX)
add_subdirectory(\"${VEYRUN_ROOT}\" veyrun)
add_executable(parent_uses_game main.cpp)
target_link_libraries(parent_uses_game PRIVATE veyrun_game)
")
file(WRITE ${WORK_DIR}/source/main.cpp.new "#include \"Classes/model/World.h\"
// Links and starts: the rules' singleton is built without any story.
int main() { return Veyrun::World::getInstance().getId().size() < 1000 ? 0 : 1; }
")
# Rewritten only when changed, so a second run does not reconfigure and rebuild.
foreach(file CMakeLists.txt main.cpp)
  file(COPY_FILE ${WORK_DIR}/source/${file}.new ${WORK_DIR}/source/${file} ONLY_IF_DIFFERENT)
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${WORK_DIR}/build -G ${GENERATOR}
          -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
          -DCMAKE_C_COMPILER=${C_COMPILER}
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the parent project does not configure")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target parent_uses_game -j 4
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the parent project does not build veyrun_game")
endif()
execute_process(COMMAND ${WORK_DIR}/build/parent_uses_game RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the parent project's executable failed: ${ran}")
endif()
