# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The project's licence as its LICENSE file states it, for the texts that
# must repeat it (version information, package metadata):
#   KELVORA_LICENCE           its first line, "MIT License"
#   KELVORA_COPYRIGHT         its copyright line, "Copyright (c) 2026 ..."
#   KELVORA_COPYRIGHT_HOLDER  whom that line names
# Reading the file rather than repeating it keeps them from drifting apart.

set(licenceFile ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licenceFile})
file(STRINGS ${licenceFile} KELVORA_LICENCE LIMIT_COUNT 1)
file(STRINGS ${licenceFile} KELVORA_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9, -]+ " ""
  KELVORA_COPYRIGHT_HOLDER "${KELVORA_COPYRIGHT}")
if(NOT KELVORA_LICENCE OR KELVORA_COPYRIGHT_HOLDER STREQUAL KELVORA_COPYRIGHT)
  message(FATAL_ERROR "${licenceFile} has no licence name or copyright line")
endif()
