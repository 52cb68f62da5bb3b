# The message catalogue: the template po/pintalo.pot holds every text of the code and the
# packages, and every language of po/LINGUAS translates every one (tools/i18n/template.py).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME message_catalogue_up_to_date COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/i18n/template.py --check)
set_tests_properties(message_catalogue_up_to_date PROPERTIES TIMEOUT 60)
