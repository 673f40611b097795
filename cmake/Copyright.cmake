# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The project's licence as its LICENSE file states it, for the texts that
# must repeat it (version information, package metadata, the Debian
# copyright file):
#   KELVORA_LICENCE           its first line, "MIT License"
#   KELVORA_COPYRIGHT_LINE    its copyright line, "Copyright (c) 2026 ..."
#   KELVORA_COPYRIGHT         that line without "Copyright (c) ", as DEP-5
#                             writes it: "2026 The Kelvora developers"
#   KELVORA_COPYRIGHT_HOLDER  whom that line names
#   KELVORA_LICENSE_TEXT      the licence's terms, indented as a DEP-5
#                             paragraph wants them
# Reading the file rather than repeating it keeps them from drifting apart.
include_guard(GLOBAL)

set(licenceFile ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licenceFile})
file(STRINGS ${licenceFile} KELVORA_LICENCE LIMIT_COUNT 1)
file(STRINGS ${licenceFile} KELVORA_COPYRIGHT_LINE REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" KELVORA_COPYRIGHT "${KELVORA_COPYRIGHT_LINE}")
string(REGEX REPLACE "^[0-9, -]+ " "" KELVORA_COPYRIGHT_HOLDER "${KELVORA_COPYRIGHT}")
file(READ ${licenceFile} licenceText)
string(FIND "${licenceText}" "Permission is hereby granted" termsStart)
if(NOT KELVORA_LICENCE STREQUAL "MIT License" OR NOT KELVORA_COPYRIGHT_LINE
   OR KELVORA_COPYRIGHT_HOLDER STREQUAL KELVORA_COPYRIGHT OR termsStart LESS 0)
  message(FATAL_ERROR "${licenceFile} is not the MIT licence with a copyright line")
endif()
string(SUBSTRING "${licenceText}" ${termsStart} -1 licenceText)
string(STRIP "${licenceText}" licenceText)
# DEP-5: every line indented by one space, an empty line written as " .".
string(REGEX REPLACE "\n\n" "\n.\n" licenceText "${licenceText}")
string(REGEX REPLACE "\n" "\n " KELVORA_LICENSE_TEXT " ${licenceText}")
