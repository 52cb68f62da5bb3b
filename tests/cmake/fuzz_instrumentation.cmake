# The libFuzzer targets (-DPINTALO_FUZZ=ON, with clang): one program per tests/fuzz/*_fuzz.cpp.
# docs/fuzzing.md says how to build and run them.
#
# Coverage guidance and AddressSanitizer must see the code under test, not only the fuzz
# programs: in a fuzz build the layer libraries themselves (the package reader, XML, the store,
# the MP3 reader, the progress file, every model reader) are compiled with libFuzzer's coverage
# counters (-fsanitize=fuzzer-no-link) and with ASan and UBSan. Only the fuzz programs link
# libFuzzer's main. The system's libraries (SQLite, pugixml, Cairo) are used as shipped and are
# not instrumented, except pugixml when PINTALO_PUGIXML_SOURCE_DIR names its source (Debian
# ships only a prebuilt library): then the parser is compiled into the platform library.
set(PINTALO_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml source directory (with pugixml.cpp) for an instrumented fuzz build")
if(NOT PINTALO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "PINTALO_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

set(PINTALO_FUZZ_SANITIZERS address,undefined)
foreach(layer pintalo_platform pintalo_frame pintalo_activities)
  target_compile_options(${layer} PRIVATE -fsanitize=fuzzer-no-link,${PINTALO_FUZZ_SANITIZERS})
  target_link_options(${layer} INTERFACE -fsanitize=${PINTALO_FUZZ_SANITIZERS})
endforeach()
if(PINTALO_PUGIXML_SOURCE_DIR)
  target_sources(pintalo_platform PRIVATE ${PINTALO_PUGIXML_SOURCE_DIR}/pugixml.cpp)
  target_include_directories(pintalo_platform BEFORE PUBLIC ${PINTALO_PUGIXML_SOURCE_DIR})
endif()

# What each program links beyond the platform: the progress file is the frame's, the figure
# file an activity's. The other activity readers are compiled into their programs by include.
set(PINTALO_FUZZ_LAYER_progress_file_fuzz pintalo_frame)
set(PINTALO_FUZZ_LAYER_figure_file_fuzz pintalo_activities)

file(GLOB PINTALO_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
set(PINTALO_FUZZ_TARGETS)
foreach(src ${PINTALO_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${PINTALO_WHOLE_TREE})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,${PINTALO_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,${PINTALO_FUZZ_SANITIZERS})
  if(DEFINED PINTALO_FUZZ_LAYER_${name})
    target_link_libraries(${name} PRIVATE ${PINTALO_FUZZ_LAYER_${name}})
  else()
    target_link_libraries(${name} PRIVATE pintalo_platform)
  endif()
  list(APPEND PINTALO_FUZZ_TARGETS ${name})
endforeach()
# `cmake --build build-fuzz --target fuzzers` builds them all and nothing else.
add_custom_target(fuzzers DEPENDS ${PINTALO_FUZZ_TARGETS})
