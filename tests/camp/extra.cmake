# The camp tests read the camp tests' stories beside the shipped ones, and play the scripts in
# tests/camp/scripts through the built game.
target_compile_definitions(${exe} PRIVATE
  VEYRUN_CAMP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/camp/data"
  VEYRUN_CAMP_SCRIPTS="${CMAKE_CURRENT_SOURCE_DIR}/camp/scripts"
  VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>")
add_dependencies(${exe} veyrun)
