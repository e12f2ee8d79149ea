# The innovation play tests run the built game on tests/innovate/scripts over the fixture story
# in tests/innovate/data (seen through the activities' asset overlay) and over a shipped story.
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_ACTIVITY_DATA="${area_dir}/data"
                                          VEYRUN_INNOVATE_SCRIPTS="${area_dir}/scripts")
add_dependencies(${exe} veyrun)
