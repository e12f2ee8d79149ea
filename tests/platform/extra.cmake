# The SDL2_mixer audio backend's tests need the mixer itself, and the sound files beside them.
pkg_check_modules(VEYRUN_PLATFORM_SDL_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(${exe} PRIVATE PkgConfig::VEYRUN_PLATFORM_SDL_MIXER)
target_compile_definitions(${exe} PRIVATE VEYRUN_PLATFORM_TEST_DATA="${area_dir}/data")
