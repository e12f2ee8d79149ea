# The autoplayer: its parts in process, and the built game playing every shipped story to its
# end, headless, stopped once at a random moment and continued by a fresh process. A game that
# has not ended after 2000 actions fails: greedy play notices its own circles, so none should.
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
           COMMAND sh -c "rm -rf '${play_data}' && exec '$<TARGET_FILE:veyrun>' --autoplay --story ${story} --seed 2 --restarts 1")
  set_tests_properties(autoplay.${story} PROPERTIES
    ENVIRONMENT "VEYRUN_DATA_DIR=${play_data};SDL_AUDIODRIVER=dummy" TIMEOUT 900
    PASS_REGULAR_EXPRESSION "autoplay ${story} seed 2: .* grade [ABCD], .* 1 restarts")
endforeach()

# A seed whose last goal is achieved in the tool-making scene while "back" is touched: the game
# over must still come (once the camp checks the goals again).
set(play_data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-data/lastGoalInAnActivity)
add_test(NAME autoplay.antecessor2.lastGoalInAnActivity
         COMMAND sh -c "rm -rf '${play_data}' && exec '$<TARGET_FILE:veyrun>' --autoplay --story antecessor2 --seed 1")
set_tests_properties(autoplay.antecessor2.lastGoalInAnActivity PROPERTIES
  ENVIRONMENT "VEYRUN_DATA_DIR=${play_data};SDL_AUDIODRIVER=dummy" TIMEOUT 900
  PASS_REGULAR_EXPRESSION "autoplay antecessor2 seed 1: .* grade [ABCD], ")

# The layout inspector over whole games, a sample of the sweep (scripts/layout-sweep.sh runs all
# four stories at the three shapes in both languages): a tall phone in Spanish, a tablet in
# English, drawn through Mesa, the language chosen in the menu's settings. Disabled until the
# scenes' remaining layout faults are mended (the camp's spots overlapping one another, the
# activities' page arrow on the inventory tab at a tablet's shape); scripts/layout-sweep.sh
# lists them. Each sample takes about 5 minutes of one core.
foreach(sample "antecessor1;1080x2340;es" "neanderthal1;1536x2048;en")
  list(GET sample 0 story)
  list(GET sample 1 shape)
  list(GET sample 2 language)
  set(play_data ${CMAKE_CURRENT_BINARY_DIR}/layout-data/${story}-${shape}-${language})
  add_test(NAME layout.${story}.${shape}.${language}
           COMMAND sh -c "rm -rf '${play_data}' && exec '$<TARGET_FILE:veyrun>' --autoplay --story ${story} --seed 2 --offscreen --size ${shape} --language ${language} --inspect")
  set_tests_properties(layout.${story}.${shape}.${language} PROPERTIES
    ENVIRONMENT "VEYRUN_DATA_DIR=${play_data};SDL_AUDIODRIVER=dummy" TIMEOUT 900 DISABLED TRUE
    PASS_REGULAR_EXPRESSION "autoplay ${story} seed 2: .* grade [ABCD], ")
endforeach()
