# The activities' play tests run the built game on tests/activities/scripts over the fixture
# story in tests/activities/data and over a shipped story.
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_ACTIVITY_DATA="${area_dir}/data"
                                          VEYRUN_ACTIVITY_SCRIPTS="${area_dir}/scripts")
add_dependencies(${exe} veyrun)
