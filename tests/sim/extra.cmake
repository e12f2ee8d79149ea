# The simulator's test runs the built tool on the fixture story under tests/data/sim.
target_compile_definitions(${exe} PRIVATE VEYRUN_ROOT_FOR_SIM="${VEYRUN_ROOT}")
if(TARGET veyrun-sim)
  add_dependencies(${exe} veyrun-sim)
endif()
