# The platform libraries of the engine: window and GL context (SDL2, EGL, GLES 2), image decoding
# (libpng, libjpeg) and glyph rasterising (FreeType). Headless tests link them too but never open
# a window; offscreen drawing goes through EGL on Mesa and needs no display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEYRUN_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(VEYRUN_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(VEYRUN_GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(VEYRUN_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(VEYRUN_JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(VEYRUN_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(Threads REQUIRED)
target_link_libraries(veyrun_engine PUBLIC
  PkgConfig::VEYRUN_SDL2 PkgConfig::VEYRUN_EGL PkgConfig::VEYRUN_GLES2 PkgConfig::VEYRUN_PNG
  PkgConfig::VEYRUN_JPEG PkgConfig::VEYRUN_FREETYPE Threads::Threads)

# The engine sample scene's own atlas, beside the game's assets in the built tree.
add_custom_target(veyrun_sample_assets ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VEYRUN_ASSET_OUTPUT}/sample
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/samples/sample/sample.plist
          ${CMAKE_CURRENT_SOURCE_DIR}/samples/sample/sample.png ${VEYRUN_ASSET_OUTPUT}/sample/
  COMMENT "Copying the sample atlas")
add_dependencies(veyrun_sample_assets veyrun_assets)
add_dependencies(veyrun_engine veyrun_sample_assets)

# --- Audio (engine/platform/SdlAudioBackend): SDL2_mixer for MP3 and OGG music and effects. ---
pkg_check_modules(VEYRUN_SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(veyrun_engine PUBLIC PkgConfig::VEYRUN_SDL2_MIXER)
