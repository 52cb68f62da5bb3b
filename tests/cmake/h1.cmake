# The XML fuzz target compiles the reader's source itself, so that libFuzzer's coverage
# instrumentation sees the wrapper's branches (the library copy is built without it).
# With -DPINTALO_PUGIXML_SOURCE_DIR=<pugixml>/src it also compiles pugixml from source, so the
# parser itself is instrumented too (Debian ships only a prebuilt library).
# Deferred: this fragment is included before the fuzz targets are defined.
set(PINTALO_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml source directory for an instrumented fuzz build")
function(pintalo_h1_instrument_xml_fuzz)
  if(PINTALO_FUZZ AND TARGET xml_fuzz)
    target_sources(xml_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/platform/files/Xml.cpp)
    if(PINTALO_PUGIXML_SOURCE_DIR)
      target_sources(xml_fuzz PRIVATE ${PINTALO_PUGIXML_SOURCE_DIR}/pugixml.cpp)
      target_include_directories(xml_fuzz BEFORE PRIVATE ${PINTALO_PUGIXML_SOURCE_DIR})
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pintalo_h1_instrument_xml_fuzz)
