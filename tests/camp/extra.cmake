# The camp tests read the camp tests' stories beside the shipped ones.
target_compile_definitions(${exe} PRIVATE
  VEYRUN_CAMP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/camp/data")
