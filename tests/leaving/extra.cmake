# The kill tests run this executable again in fresh processes.
target_sources(${exe} PRIVATE ${VEYRUN_ROOT}/tests/persistence/ChildProcess.cpp)
# The scripted runs drive the game itself.
if(TARGET veyrun)
  add_dependencies(${exe} veyrun)
endif()

# The play scripts run the game on an asset tree of its own: the built one, with the first
# story replaced by the fixture that famines every turn (tests/leaving/data).
set(leaving_assets ${CMAKE_CURRENT_BINARY_DIR}/leaving-assets)
file(REMOVE_RECURSE ${leaving_assets})
file(MAKE_DIRECTORY ${leaving_assets}/stories ${leaving_assets}/events)
foreach(sub audio fonts gui lang particles sample shader)
  file(CREATE_LINK ${VEYRUN_ASSET_OUTPUT}/${sub} ${leaving_assets}/${sub} SYMBOLIC)
endforeach()
foreach(kind stories events)
  file(GLOB shipped ${VEYRUN_ROOT}/assets/${kind}/*)
  foreach(path ${shipped})
    get_filename_component(name ${path} NAME)
    file(CREATE_LINK ${path} ${leaving_assets}/${kind}/${name} SYMBOLIC)
  endforeach()
  file(GLOB fixtures ${area_dir}/data/${kind}/*)
  foreach(path ${fixtures})
    get_filename_component(name ${path} NAME)
    file(REMOVE ${leaving_assets}/${kind}/${name})
    file(CREATE_LINK ${path} ${leaving_assets}/${kind}/${name} SYMBOLIC)
  endforeach()
endforeach()
target_compile_definitions(${exe} PRIVATE LEAVING_ASSETS="${leaving_assets}"
                                          LEAVING_SCRIPTS="${area_dir}/scripts"
                                          VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>")

# The whole story script rendered through Mesa at both screen shapes, each on a fresh save.
foreach(shape 1080x1920 1080x2340)
  set(play_data ${CMAKE_CURRENT_BINARY_DIR}/leaving-play-data/${shape})
  add_test(NAME play.leaving.twoMigrations.${shape}
           COMMAND sh -c "rm -rf '${play_data}' && exec '$<TARGET_FILE:veyrun>' --scene migration --story antecessor1 --play '${area_dir}/scripts/twoMigrations.play' --offscreen --size ${shape}")
  set_tests_properties(play.leaving.twoMigrations.${shape} PROPERTIES
    ENVIRONMENT "VEYRUN_ASSETS=${leaving_assets};VEYRUN_DATA_DIR=${play_data}" TIMEOUT 600)
endforeach()
