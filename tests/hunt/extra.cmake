# The hunt's tests load the fixture story in tests/hunt/data beside the shipped ones (through
# the activities' asset overlay) and play tests/hunt/scripts through the built game.
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_ACTIVITY_DATA="${area_dir}/data"
                                          VEYRUN_HUNT_SCRIPTS="${area_dir}/scripts")
add_dependencies(${exe} veyrun)
