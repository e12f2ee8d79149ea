# Warnings are errors on every target of ours; call veyrun_warnings(target) after add_library/add_executable.
function(veyrun_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow
                                           -Wnon-virtual-dtor -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The create() idiom gives init() an overload per set of arguments on purpose.
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()
