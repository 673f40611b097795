# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# What makes the web build's site an installable web app that works offline:
# the web app manifest, its icons rendered from data/icons/kelvora.svg and
# its screenshots, and the service worker that caches every file of the
# site. The page itself
# (index.html, the .js and the .wasm) comes from the web toolkit's build;
# this only adds the files beside it.
#
#   kelvora_add_web_site(<name> SITE_DIR <dir> [DEPENDS <target or file>...])
#
# adds the target <name>, built by default, that writes manifest.webmanifest,
# icon-192.png, icon-512.png, icon-maskable-512.png, screenshot-wide.png,
# screenshot-narrow.png, update.js (the page's notice of a new build) and
# sw.js into <dir>. DEPENDS names whatever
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

  # The maskable icon: the drawing's star and nine at 80 % in the middle of
  # a square of its tile's colour, which takes the tile's place, so that the
  # mask of any shape (a circle keeps the middle 80 %) cuts only the square.
  # It is an SVG of its own around the drawing's elements, written when the
  # drawing changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
  file(READ ${svg} drawing)
  string(REGEX REPLACE "^<\\?xml[^>]*>[ \n]*" "" drawing "${drawing}")
  string(REGEX REPLACE "<rect [^>]*/>" "" drawing "${drawing}")
  string(REGEX REPLACE "^<svg [^>]*>" "<svg x=\"4\" y=\"4\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    drawing "${drawing}")
  set(maskable ${CMAKE_CURRENT_BINARY_DIR}/kelvora-maskable.svg)
  file(CONFIGURE OUTPUT ${maskable} CONTENT
"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">
<rect width=\"40\" height=\"40\" fill=\"#2a1f63\"/>
${drawing}</svg>
")
  add_custom_command(
    OUTPUT ${dir}/icon-maskable-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${KELVORA_RSVG_CONVERT} --width 512 --height 512
            --output ${dir}/icon-maskable-512.png ${maskable}
    DEPENDS ${maskable}
    COMMENT "Rendering the site's maskable icon"
    VERBATIM)
  list(APPEND outputs ${dir}/icon-maskable-512.png)

  # The install dialog's pictures: the README's, a desktop's (wide) and a
  # phone's (narrow), which scripts/screenshot-web redraws. The manifest
  # states their sizes, read from the pictures.
  foreach(shot IN ITEMS "wide=desktop" "narrow=phone")
    string(REGEX REPLACE "=.*" "" factor "${shot}")
    string(REGEX REPLACE ".*=" "" picture "${shot}")
    set(png ${PROJECT_SOURCE_DIR}/docs/screenshot-web-${picture}.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    string(TOUPPER ${factor} upper)
    set(KELVORA_SITE_SCREENSHOT_${upper} "${width}x${height}")
    add_custom_command(
      OUTPUT ${dir}/screenshot-${factor}.png
      COMMAND ${CMAKE_COMMAND} -E copy ${png} ${dir}/screenshot-${factor}.png
      DEPENDS ${png}
      COMMENT "Copying the site's ${factor} screenshot"
      VERBATIM)
    list(APPEND outputs ${dir}/screenshot-${factor}.png)
  endforeach()

  # The page's notice of a new build, which index.html loads.
  add_custom_command(
    OUTPUT ${dir}/update.js
    COMMAND ${CMAKE_COMMAND} -E copy ${src}/update.js ${dir}/update.js
    DEPENDS ${src}/update.js
    COMMENT "Copying the site's update notice"
    VERBATIM)
  list(APPEND outputs ${dir}/update.js)

  # The form's colour (ButtonFace) in a light and in a dark scheme; the page
  # states both in its theme-color.
  set(KELVORA_SITE_THEME_COLOR "#f0f0f0")
  set(KELVORA_SITE_THEME_COLOR_DARK "#6b6b6b")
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
# The site's own tests in headless browsers (tests/site-test.mjs), one ctest
# test per case, font and browser, labelled browser and by the browser:
# web_site_<case>.<font> in Chromium, firefox.web_site_<case>.<font> in
# Firefox ESR. They need the npm packages of the repository's package.json
# and the fonts of scripts/install-deps --test.
#
# Each font is pinned through a fontconfig file of its own in the build tree
# (kelvora_test_fonts), under which the browser has that family and no
# other: the page must hold under whatever sans-serif a system falls back
# to. Every browser profile is made under the build tree too.
function(kelvora_add_web_site_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SITE_DIR" "")
  find_program(KELVORA_NODE node REQUIRED)
  set(script ${KELVORA_WEB_SITE_SOURCE_DIR}/tests/site-test.mjs)
  kelvora_test_fonts(fonts)
  set(cases layout touch colors offline serveWeb update manifest accessibility text oneLine
    editLimits byteOrderMark memoScroll formBeforeScript startFailure engines liveRegion)
  foreach(engine IN ITEMS chromium firefox)
    set(prefix "")
    if(NOT engine STREQUAL "chromium")
      set(prefix "${engine}.")
    endif()
    foreach(case IN LISTS cases)
      # Touch, colour schemes and forced colours are emulated over the
      # DevTools protocol only; the edit limits' drop and input method, and
      # the held-back or failed downloads and JavaScript switched off of the
      # start-up cases, are driven through it too.
      if(case MATCHES "^(touch|colors|editLimits|formBeforeScript|startFailure)$"
          AND NOT engine STREQUAL "chromium")
        continue()
      endif()
      foreach(font IN LISTS fonts)
        set(test ${prefix}web_site_${case}.${font})
        add_test(NAME ${test} COMMAND ${KELVORA_NODE} ${script} ${case} ${arg_SITE_DIR})
        # The update case writes a new build's service worker with the same
        # script as the build does. Each case runs alone: beside another
        # browser, the window's paste tests at times find the clipboard
        # empty.
        set_tests_properties(${test} PROPERTIES
          LABELS "browser;${engine}" TIMEOUT 120 RUN_SERIAL ON
          ENVIRONMENT "CMAKE_COMMAND=${CMAKE_COMMAND};KELVORA_BROWSER=${engine};FONTCONFIG_FILE=${KELVORA_TEST_FONTS_DIR}/${font}.conf;KELVORA_BROWSER_PROFILES=${KELVORA_BROWSER_PROFILES}")
      endforeach()
    endforeach()
  endforeach()
endfunction()

# kelvora_test_fonts(<out-var>)
#
# Writes one fontconfig file for each sans-serif family that the browser
# tests run under into KELVORA_TEST_FONTS_DIR, and sets <out-var> to their
# short names (dejavu, noto, liberation): DejaVu Sans, Noto Sans (the
# default sans-serif of many Linux desktops) and Liberation Sans (Arial's
# metrics).
set(KELVORA_TEST_FONTS_DIR ${PROJECT_BINARY_DIR}/test-fonts)
set(KELVORA_BROWSER_PROFILES ${PROJECT_BINARY_DIR}/browser-profiles)
function(kelvora_test_fonts out)
  set(KELVORA_TEST_FONT_CACHE ${KELVORA_TEST_FONTS_DIR}/cache)
  set(names)
  foreach(pair IN ITEMS "dejavu=DejaVu Sans" "noto=Noto Sans" "liberation=Liberation Sans")
    string(REGEX REPLACE "=.*" "" name "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" KELVORA_TEST_FONT "${pair}")
    configure_file(${KELVORA_WEB_SITE_SOURCE_DIR}/tests/fonts.conf.in
      ${KELVORA_TEST_FONTS_DIR}/${name}.conf @ONLY)
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
