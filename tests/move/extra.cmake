# The move map's tests: in process on the fixture story in tests/move/data and on shipped
# stories, and played through the built game on tests/move/scripts.
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_MOVE_DATA="${area_dir}/data"
                                          VEYRUN_MOVE_SCRIPTS="${area_dir}/scripts")
add_dependencies(${exe} veyrun)
