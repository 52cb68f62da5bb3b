# The package fuzz target compiles the asset reader's sources itself, so that libFuzzer's
# coverage instrumentation sees them (the library copy is built without it).
# Deferred: this fragment is included before the fuzz targets are defined.
function(pintalo_h2_instrument_package_fuzz)
  if(PINTALO_FUZZ AND TARGET package_fuzz)
    file(GLOB asset_sources ${CMAKE_SOURCE_DIR}/platform/assets/*.cpp)
    target_sources(package_fuzz PRIVATE ${asset_sources})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pintalo_h2_instrument_package_fuzz)
