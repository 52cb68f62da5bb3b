# The window tests open a real SDL window, so they run again here under a virtual X server
# (without a display, gtest_discover_tests' copies skip themselves).
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME window_backend_under_xvfb
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:pintalo_tests>
                   --gtest_filter=WindowBackendTest.*)
  # The X11, Mesa and D-Bus libraries under a real window keep allocations until exit, some
  # from modules they unload themselves, which LeakSanitizer cannot name; our own leaks are
  # caught by every other test of the sanitizer build.
  # One virtual X server at a time: two `xvfb-run -a` starting together can pick the same
  # display number, and one test's windows then land on the other's screen.
  set_tests_properties(window_backend_under_xvfb PROPERTIES TIMEOUT 120 RESOURCE_LOCK virtual_x_server
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()

# The real app's window on a large desktop: the size it opens at, and the menu drawn at the
# window's pixels after a resize.
if(XVFB_RUN)
  add_test(NAME window_on_large_screen_under_xvfb
           COMMAND ${XVFB_RUN} -a -s "-screen 0 2560x1440x24" $<TARGET_FILE:pintalo_tests>
                   --gtest_filter=WindowOnLargeScreenTest.*)
  set_tests_properties(window_on_large_screen_under_xvfb PROPERTIES TIMEOUT 120 RESOURCE_LOCK virtual_x_server
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()

# The desktop window driven through the X server: keys, wheel, clicks, full screen, a second
# start and a kiosk (needs xdotool and openbox, which tools/ensure-deps.sh installs).
find_program(XDOTOOL xdotool)
find_program(OPENBOX openbox)
if(XVFB_RUN AND XDOTOOL AND OPENBOX)
  add_test(NAME desktop_window_under_xvfb
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${CMAKE_SOURCE_DIR}/tests/window/desktop_window.sh
                   $<TARGET_FILE:pintalo>)
  set_tests_properties(desktop_window_under_xvfb PROPERTIES TIMEOUT 120 RESOURCE_LOCK virtual_x_server
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

