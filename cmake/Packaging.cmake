# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The Debian package of Kelvora, made with `cpack -G DEB` in the build tree:
# everything that `cmake --install` puts under the prefix, installed under
# /usr. Its dependencies are worked out from the programs' shared libraries
# by dpkg-shlibdeps (dpkg-dev), so that they follow whatever the build links.
#
# Sets for the files that show a date or the licence:
#   KELVORA_SOURCE_DATE_EPOCH  the time of the last commit, in seconds
#   KELVORA_RELEASE_DATE       its day, 2026-12-18
#   KELVORA_CHANGELOG_DATE     the same time as a Debian changelog writes it
# and, through Copyright.cmake, the licence texts of LICENSE.

# One time for every date that the build writes, so that two builds of the
# same commit give the same bytes: SOURCE_DATE_EPOCH when the caller sets it
# (as Debian's tools do), else the last commit's time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KELVORA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE KELVORA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE gitStatus ERROR_QUIET)
    # A new commit (or checkout) must configure again to take its time.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE headLog OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(gitStatus EQUAL 0 AND EXISTS "${headLog}")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headLog})
    endif()
  endif()
  if(NOT KELVORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # Sources without their history: the top CMakeLists.txt's file time.
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt KELVORA_SOURCE_DATE_EPOCH "%s" UTC)
    message(STATUS "No git history and no SOURCE_DATE_EPOCH: dates from CMakeLists.txt's file time")
  endif()
endif()
if(NOT KELVORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH='${KELVORA_SOURCE_DATE_EPOCH}' is not a number of seconds")
endif()
# string(TIMESTAMP) reads it from the environment.
set(ENV{SOURCE_DATE_EPOCH} ${KELVORA_SOURCE_DATE_EPOCH})
string(TIMESTAMP KELVORA_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KELVORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

include(Copyright)

set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR "The Kelvora developers")
set(CPACK_PACKAGE_CONTACT "The Kelvora developers <developers@kelvora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numerology values of a name and a birth date")
# The long description as Debian wants it: lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelvora is a small desktop calculator for numerology. Type a name and a"
  "birth date and it lists every word with its value and the total of them,"
  "each brought down to a single digit, beside what the numbers one to nine"
  "mean. The package also holds kelvora-calc, which prints the same result"
  "lines for texts given on its command line or on standard input.")

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations: what Qt itself shows in the window (the edit boxes'
# context menus) in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# cpack would ask dpkg itself; known here, it also names the package file
# for the tests.
find_program(KELVORA_DPKG dpkg)
if(KELVORA_DPKG)
  execute_process(COMMAND ${KELVORA_DPKG} --print-architecture
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# Without Qt's Wayland plugin a Wayland desktop runs the window through
# XWayland, where the dock cannot match it to its desktop entry.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianArchiveModes.cmake)

# cpack runs long after configuring, in an environment of its own: it reads
# SOURCE_DATE_EPOCH for the files' times in the package, and gets it here.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
  CONTENT "set(ENV{SOURCE_DATE_EPOCH} ${KELVORA_SOURCE_DATE_EPOCH})\n")

# A stripped install (cpack's, or `cmake --install --strip`) also drops the
# compilers' version notes in .comment, as Debian's own strip step does.
find_program(KELVORA_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program kelvora kelvora-calc)
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      execute_process(COMMAND \"${KELVORA_OBJCOPY}\" --remove-section=.comment \"\${path}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

include(CPack)
