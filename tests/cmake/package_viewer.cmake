# The package viewer's tests run the real pintalo-assets program.
add_dependencies(pintalo_tests pintalo-assets)
target_compile_definitions(pintalo_tests PRIVATE PINTALO_ASSETS_VIEWER="$<TARGET_FILE:pintalo-assets>")
