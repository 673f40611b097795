# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Writes SITE_DIR/sw.js from TEMPLATE: the list of the site's files to cache
# and a cache name made of VERSION and a hash of those files' contents.
# Run with cmake -P after every other file of the site is written. The same
# files give the same sw.js byte for byte; any change to any of them gives
# another cache name, which is how a browser learns that the site changed.
cmake_minimum_required(VERSION 3.25)

foreach(var IN ITEMS SITE_DIR TEMPLATE VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "StampServiceWorker.cmake: -D${var}=... is required")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "StampServiceWorker.cmake: ${SITE_DIR} has no index.html")
endif()

set(sums "")
set(urls "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE_DIR}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
  list(APPEND urls "  \"${file}\"")
endforeach()
string(SHA256 hash "${sums}")
string(SUBSTRING "${hash}" 0 16 hash)

set(KELVORA_SITE_VERSION "${VERSION}-${hash}")
list(JOIN urls ",\n" KELVORA_SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
