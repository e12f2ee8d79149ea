# The soak runs the built simulator, and the damaged-store table reads the store's own files.
if(TARGET veyrun-sim)
  add_dependencies(${exe} veyrun-sim)
endif()
# The damaged-store table plays its game on the persistence tests' fixture story.
target_sources(${exe} PRIVATE ${VEYRUN_ROOT}/tests/persistence/PersistenceFixture.cpp)
# The killed-game check compares a continue with the autoplayer's own view of a state.
target_link_libraries(${exe} PRIVATE veyrun_desktop)
