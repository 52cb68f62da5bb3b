# The layers hold: a source of a lower layer that includes a header of a higher one does not
# compile. Each case compiles a one-line file with the lower layer's view of the tree and
# must fail for want of the header (the compiler says so); beside it, the same file including a header of the layer
# itself or below must compile, so that the failure is the include and nothing else.
set(PINTALO_LAYER_CASES
  "activities|shell/ActivityHost.h|frame/Activity.h"
  "activities|app/driver/Driver.h|activities/copy_the_mosaic/MosaicColour.h"
  "frame|activities/copy_the_mosaic/CopyTheMosaic.h|frame/ActivityProbe.h"
  "platform|frame/ActivityFrame.h|platform/display/Geometry.h"
)
foreach(case ${PINTALO_LAYER_CASES})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 above)
  list(GET parts 2 own)
  string(MAKE_C_IDENTIFIER "${above}" above_id)
  set(probe_dir ${CMAKE_BINARY_DIR}/layer-probes)
  file(MAKE_DIRECTORY ${probe_dir})
  file(WRITE ${probe_dir}/${layer}_${above_id}.cpp "#include \"${above}\"\n")
  file(WRITE ${probe_dir}/${layer}_${above_id}_own.cpp "#include \"${own}\"\n")
  add_test(NAME layers_${layer}_cannot_include_${above_id}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_BINARY_DIR}/layers/${layer}
                   ${probe_dir}/${layer}_${above_id}.cpp)
  set_tests_properties(layers_${layer}_cannot_include_${above_id} PROPERTIES
                       PASS_REGULAR_EXPRESSION "${above}: No such file|'${above}' file not found")
  add_test(NAME layers_${layer}_includes_${above_id}_control
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_BINARY_DIR}/layers/${layer}
                   ${probe_dir}/${layer}_${above_id}_own.cpp)
endforeach()
