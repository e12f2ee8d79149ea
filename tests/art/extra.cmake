# The art tests check the packer itself and the built asset tree against art/inventory.txt.
if(NOT TARGET veyrun_atlas_lib)
  add_subdirectory(${VEYRUN_ROOT}/tools/atlas-packer ${VEYRUN_BINARY_ROOT}/tools/atlas-packer)
endif()
target_link_libraries(${exe} PRIVATE veyrun_atlas_lib PkgConfig::PUGIXML)
target_compile_definitions(${exe} PRIVATE VEYRUN_ART_INVENTORY="${VEYRUN_ROOT}/art/inventory.txt"
                                          VEYRUN_ART_UNCOMPRESSED="${VEYRUN_ROOT}/art/uncompressed.txt")
# The built tree must exist before the inventory tests run.
add_dependencies(${exe} veyrun_art)
# The generator's own checks (area cards, camp things clear of the spots, committed output).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME ArtGenerator.ChecksOfTheSources
           COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${VEYRUN_ROOT}/tests/art
                   -p "*_test.py")
  set_tests_properties(ArtGenerator.ChecksOfTheSources PROPERTIES
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1 TIMEOUT 120)
endif()
