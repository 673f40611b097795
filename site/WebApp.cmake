# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# What makes the web build's site an installable web app that works offline:
# the web app manifest, its two icons rendered from data/icons/kelvora.svg,
# and the service worker that caches every file of the site. The page itself
# (index.html, the .js and the .wasm) comes from the web toolkit's build;
# this only adds the files beside it.
#
#   kelvora_add_web_site(<name> SITE_DIR <dir> [DEPENDS <target or file>...])
#
# adds the target <name>, built by default, that writes manifest.webmanifest,
# icon-192.png, icon-512.png and sw.js into <dir>. DEPENDS names whatever
# writes the rest of the site (the program's target, index.html), so that
# sw.js is written last and again whenever any file of the site changes:
# its cache name holds a hash of all the others, so a browser that sees the
# new sw.js installs it and drops the cache of the old build.

set(KELVORA_WEB_SITE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(kelvora_add_web_site name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SITE_DIR" "DEPENDS")
  if(NOT arg_SITE_DIR)
    message(FATAL_ERROR "kelvora_add_web_site: SITE_DIR is required")
  endif()
  set(dir ${arg_SITE_DIR})
  set(src ${KELVORA_WEB_SITE_SOURCE_DIR})

  # The icons are made at build time, not committed: the drawing is the
  # one source, and each size is rendered from it rather than scaled from
  # another picture.
  find_program(KELVORA_RSVG_CONVERT rsvg-convert REQUIRED)
  set(svg ${PROJECT_SOURCE_DIR}/data/icons/kelvora.svg)
  set(outputs)
  foreach(size IN ITEMS 192 512)
    add_custom_command(
      OUTPUT ${dir}/icon-${size}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${KELVORA_RSVG_CONVERT} --width ${size} --height ${size}
              --output ${dir}/icon-${size}.png ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering the site's ${size} x ${size} icon"
      VERBATIM)
    list(APPEND outputs ${dir}/icon-${size}.png)
  endforeach()

  set(KELVORA_SITE_THEME_COLOR "#f0f0f0")
  configure_file(${src}/manifest.webmanifest.in ${dir}/manifest.webmanifest @ONLY)
  list(APPEND outputs ${dir}/manifest.webmanifest)

  add_custom_command(
    OUTPUT ${dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${dir} -DTEMPLATE=${src}/sw.js.in
            -DVERSION=${PROJECT_VERSION} -P ${src}/StampServiceWorker.cmake
    DEPENDS ${src}/sw.js.in ${src}/StampServiceWorker.cmake ${outputs} ${arg_DEPENDS}
    COMMENT "Writing the site's service worker"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${outputs} ${dir}/sw.js)
endfunction()

# kelvora_add_web_site_tests(SITE_DIR <dir>)
#
# The site's own tests in headless Chromium (tests/site-test.mjs), one ctest
# test per case, labelled browser. They need the npm packages of the
# repository's package.json (scripts/install-deps --test).
function(kelvora_add_web_site_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SITE_DIR" "")
  find_program(KELVORA_NODE node REQUIRED)
  set(script ${KELVORA_WEB_SITE_SOURCE_DIR}/tests/site-test.mjs)
  foreach(case IN ITEMS layout offline serveWeb update manifest accessibility text oneLine
      editLimits byteOrderMark memoScroll formBeforeScript startFailure engines
      liveRegion)
    add_test(NAME web_site_${case} COMMAND ${KELVORA_NODE} ${script} ${case} ${arg_SITE_DIR})
    # The update case writes a new build's service worker with the same
    # script as the build does. Each case runs alone: beside another
    # Chromium, the window's paste tests at times find the clipboard empty.
    set_tests_properties(web_site_${case} PROPERTIES
      LABELS browser TIMEOUT 120 RUN_SERIAL ON ENVIRONMENT CMAKE_COMMAND=${CMAKE_COMMAND})
  endforeach()
endfunction()
