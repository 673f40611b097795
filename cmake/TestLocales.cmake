# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The locales that tests run under, compiled into the build tree by
# localedef --no-archive (as any user, from the sources of Debian's locales
# package) rather than taken from the system's locale archive, which a
# locale-gen run or an upgrade of locales rewrites with only the locales
# the machine's owner chose.
#
#   KELVORA_TEST_LOCPATH             the folder that holds them, the LOCPATH
#                                    that finds them
#   KELVORA_TEST_LOCALE_PROPERTIES   test properties that set it, for
#                                    set_tests_properties(<test> PROPERTIES ...)
#                                    and gtest_discover_tests(... PROPERTIES ...)
#
# glibc reads no locale archive while LOCPATH is set, so a test with these
# properties finds its locale whatever the archive holds. Each locale is a
# folder named as glibc normalises the name (hu_HU.UTF-8 in hu_HU.utf8), so
# that either spelling finds it. The target kelvora_test_locales, built by
# default, makes them, again whenever a source or localedef itself changes.

set(KELVORA_TEST_LOCALES hu_HU.UTF-8 en_US.UTF-8)
set(KELVORA_TEST_LOCPATH ${CMAKE_BINARY_DIR}/locale)
# ENVIRONMENT_MODIFICATION rather than ENVIRONMENT: a test keeps the
# environment it sets itself, and gtest_discover_tests passes it on whole.
set(KELVORA_TEST_LOCALE_PROPERTIES ENVIRONMENT_MODIFICATION "LOCPATH=set:${KELVORA_TEST_LOCPATH}")

find_program(KELVORA_LOCALEDEF localedef)
set(i18n /usr/share/i18n)
set(outputs)
foreach(locale IN LISTS KELVORA_TEST_LOCALES)
  string(REGEX MATCH "^([^.]+)\\.(.+)$" parts ${locale})
  set(source ${CMAKE_MATCH_1})
  set(charmap ${CMAKE_MATCH_2})
  string(TOLOWER ${charmap} codeset)
  string(REPLACE "-" "" codeset ${codeset})
  set(folder ${KELVORA_TEST_LOCPATH}/${source}.${codeset})
  if(NOT KELVORA_LOCALEDEF OR NOT EXISTS ${i18n}/locales/${source})
    message(WARNING "The test locale ${locale} cannot be compiled: localedef or "
      "${i18n}/locales/${source} is missing (Debian's locales package; "
      "scripts/install-deps --test). The tests that run under it will fail.")
    continue()
  endif()
  # Made anew each time, so that no file of an older locale stays.
  add_custom_command(
    OUTPUT ${folder}/LC_CTYPE
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVORA_TEST_LOCPATH}
    COMMAND ${KELVORA_LOCALEDEF} --no-archive -i ${source} -f ${charmap} ${folder}
    DEPENDS ${i18n}/locales/${source} ${KELVORA_LOCALEDEF}
    COMMENT "Compiling the test locale ${locale}"
    VERBATIM)
  list(APPEND outputs ${folder}/LC_CTYPE)
endforeach()
add_custom_target(kelvora_test_locales ALL DEPENDS ${outputs})

# Every test locale, found through KELVORA_TEST_LOCPATH alone, and really the
# one it is named for.
find_program(KELVORA_BASH bash)
if(KELVORA_BASH)
  add_test(NAME TestLocalesAreFoundWithoutTheSystemLocaleArchive
    COMMAND ${KELVORA_BASH} ${CMAKE_CURRENT_LIST_DIR}/check-test-locales.sh ${KELVORA_TEST_LOCALES})
  set_tests_properties(TestLocalesAreFoundWithoutTheSystemLocaleArchive PROPERTIES
    ${KELVORA_TEST_LOCALE_PROPERTIES})
endif()
