# Run by ctest: fails when EXECUTABLE loads SDL, EGL, GL or FreeType, directly or through
# another library.   cmake -DEXECUTABLE=path -P NoGpuLinks.cmake
find_program(LDD ldd REQUIRED)
execute_process(COMMAND ${LDD} ${EXECUTABLE} OUTPUT_VARIABLE libraries RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ldd ${EXECUTABLE} failed")
endif()
string(REGEX MATCHALL "lib(SDL[^ ]*|EGL[^ ]*|GL[^ ]*|freetype[^ ]*)\\.so[^ ]*" found "${libraries}")
if(found)
  message(FATAL_ERROR "${EXECUTABLE} loads ${found}")
endif()
message(STATUS "${EXECUTABLE} loads no SDL, EGL, GL or FreeType")
