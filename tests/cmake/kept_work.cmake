# SIGTERM during a headless run: the child's work is kept before the process exits.
add_test(NAME kept_on_signal COMMAND ${CMAKE_SOURCE_DIR}/tests/app/kept_on_signal.sh $<TARGET_FILE:pintalo>)
set_tests_properties(kept_on_signal PROPERTIES TIMEOUT 400)
