# The built game run on the menu's play scripts, each on a save folder of its own.
target_compile_definitions(${exe} PRIVATE VEYRUN_EXECUTABLE="$<TARGET_FILE:veyrun>"
                                          VEYRUN_MENU_SCRIPTS="${area_dir}/scripts")
add_dependencies(${exe} veyrun)
