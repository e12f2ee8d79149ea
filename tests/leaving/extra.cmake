# The kill tests run this executable again in fresh processes.
target_sources(${exe} PRIVATE ${VEYRUN_ROOT}/tests/persistence/ChildProcess.cpp)
# The scripted runs drive the game itself.
if(TARGET veyrun)
  add_dependencies(${exe} veyrun)
endif()
