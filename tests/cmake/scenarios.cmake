# Scenario scripts: every tests/scenarios/*.script runs the real program headless; see
# tests/scenarios/run-scenario.sh for what a scenario may say about its run.
file(GLOB PINTALO_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.script)
foreach(scenario ${PINTALO_SCENARIOS})
  get_filename_component(name ${scenario} NAME_WE)
  add_test(NAME scenario_${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scenarios/run-scenario.sh $<TARGET_FILE:pintalo> ${scenario})
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 300)
endforeach()
