# Included by tests/CMakeLists.txt with ${exe} = veyrun_audio_tests: the tests decode with lame
# and re-run the sound generator to check that it gives the same bytes.
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
find_program(VEYRUN_lame_PROGRAM lame REQUIRED)
target_compile_definitions(${exe} PRIVATE
  VEYRUN_PYTHON="${Python3_EXECUTABLE}"
  VEYRUN_LAME="${VEYRUN_lame_PROGRAM}"
  VEYRUN_AUDIO_GENERATOR="${VEYRUN_ROOT}/art/audio/generate.py")
# The meter runs over every built sound: optimised even in the debug build.
set_source_files_properties(${VEYRUN_ROOT}/tests/audio/LoudnessMeter.cpp PROPERTIES COMPILE_OPTIONS -O2)
# The generator's own checks (the filter of real words, registers, which lines are reachable).
add_test(NAME AudioGenerator.ChecksOfTheSources
         COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${VEYRUN_ROOT}/tests/audio
                 -p "*_test.py")
set_tests_properties(AudioGenerator.ChecksOfTheSources PROPERTIES
                     ENVIRONMENT PYTHONDONTWRITEBYTECODE=1 TIMEOUT 120)
