# Scenes played through the built game (veyrun --play) at the three screen shapes in both
# languages, each script ending its screens with the layout inspector.
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_LAYOUT_SCRIPTS="${area_dir}/scripts")
add_dependencies(${exe} veyrun)
