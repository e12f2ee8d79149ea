# The scripted player: its parts in process, and the built game run on play scripts.
target_link_libraries(${exe} PRIVATE veyrun_desktop)
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_DESKTOP_TEST_SCRIPTS="${area_dir}/scripts"
                                          VEYRUN_EXAMPLE_SCRIPTS="${VEYRUN_ROOT}/scripts")
add_dependencies(${exe} veyrun)

# The README's example script, as a person runs it: headless, and rendered through Mesa at both
# screen shapes. Their saves go to a folder of the build, never to a player's.
set(play_data ${CMAKE_CURRENT_BINARY_DIR}/play-data)
foreach(mode headless offscreen offscreen-tall)
  set(extra_args)
  if(mode STREQUAL "offscreen")
    set(extra_args --offscreen)
  elseif(mode STREQUAL "offscreen-tall")
    set(extra_args --offscreen --size 1080x2340)
  endif()
  add_test(NAME play.extras.${mode}
           COMMAND veyrun --scene extras --play ${VEYRUN_ROOT}/scripts/extras.play ${extra_args})
  # Offscreen runs open the real sound backend: the dummy driver keeps a test run silent.
  set_tests_properties(play.extras.${mode} PROPERTIES
    ENVIRONMENT "VEYRUN_DATA_DIR=${play_data}/${mode};SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endforeach()
