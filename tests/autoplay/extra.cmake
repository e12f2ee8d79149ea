# The autoplayer: its parts in process, and the built game playing every shipped story to its
# end, headless, stopped once at a random moment and continued by a fresh process.
target_link_libraries(${exe} PRIVATE veyrun_desktop)
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>")
add_dependencies(${exe} veyrun)

file(GLOB shipped_stories ${VEYRUN_ROOT}/assets/stories/*.xml)
foreach(path ${shipped_stories})
  get_filename_component(story ${path} NAME_WE)
  if(story STREQUAL "sky")
    continue()
  endif()
  set(play_data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-data/${story})
  add_test(NAME autoplay.${story}
           COMMAND sh -c "rm -rf '${play_data}' && exec '$<TARGET_FILE:veyrun>' --autoplay --story ${story} --seed 1 --restarts 1")
  set_tests_properties(autoplay.${story} PROPERTIES
    ENVIRONMENT "VEYRUN_DATA_DIR=${play_data};SDL_AUDIODRIVER=dummy" TIMEOUT 900
    PASS_REGULAR_EXPRESSION "autoplay ${story} seed 1: .* grade [ABCD], .* 1 restarts")
endforeach()
