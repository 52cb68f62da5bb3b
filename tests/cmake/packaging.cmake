# The Debian package, packed by CPack from this Release build (see tests/install/deb-package.sh).
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT PINTALO_SANITIZE)
  add_test(NAME debian_package COMMAND ${CMAKE_SOURCE_DIR}/tests/install/deb-package.sh ${CMAKE_BINARY_DIR}
                                       ${PROJECT_VERSION})
  # dpkg allows one installer at a time.
  set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RESOURCE_LOCK dpkg)
endif()

# A machine without GoogleTest configures the program and the package viewer only.
add_test(NAME configure_without_tests
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/configure-without-tests.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(configure_without_tests PROPERTIES TIMEOUT 120)
