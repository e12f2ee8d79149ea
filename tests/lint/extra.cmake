# The lint tests run the tool itself, so it must be built first.
if(TARGET veyrun-lint)
  add_dependencies(${exe} veyrun-lint)
endif()
