# The desktop installation: cmake --install into a temporary prefix, and the installed program
# run headless from there (see tests/install/run-installed.sh).
add_test(NAME installed_program COMMAND ${CMAKE_SOURCE_DIR}/tests/install/run-installed.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_program PROPERTIES TIMEOUT 300)
