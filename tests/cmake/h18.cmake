# The manifest fuzz target compiles the manifest reader (DeviceInfo) and the XML wrapper it
# uses itself, so that libFuzzer's coverage instrumentation sees them (the library copies are
# built without it). With -DPINTALO_PUGIXML_SOURCE_DIR (see h1.cmake) pugixml is compiled in too.
# Deferred: this fragment is included before the fuzz targets are defined.
function(pintalo_h18_instrument_manifest_fuzz)
  if(NOT PINTALO_FUZZ OR NOT TARGET manifest_fuzz)
    return()
  endif()
  set(src ${CMAKE_SOURCE_DIR})
  target_sources(manifest_fuzz PRIVATE ${src}/platform/backend/DeviceInfo.cpp ${src}/platform/files/Xml.cpp)
  if(PINTALO_PUGIXML_SOURCE_DIR)
    target_sources(manifest_fuzz PRIVATE ${PINTALO_PUGIXML_SOURCE_DIR}/pugixml.cpp)
    target_include_directories(manifest_fuzz BEFORE PRIVATE ${PINTALO_PUGIXML_SOURCE_DIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pintalo_h18_instrument_manifest_fuzz)
