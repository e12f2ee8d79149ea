# Warnings are errors on every target of ours; call veyrun_warnings(target) after add_library/add_executable.
function(veyrun_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow
                                           -Wnon-virtual-dtor -Wno-unused-parameter)
endfunction()
