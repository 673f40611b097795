# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Build for the browser with Debian's emscripten (3.1.6, its clang 14 and
# libc++ 13). The platform file is emscripten's own; this adds what every
# object of the build must agree on.
find_file(KELVORA_EMSCRIPTEN_PLATFORM Emscripten.cmake
  PATHS /usr/share/emscripten/cmake/Modules/Platform
        "$ENV{EMSCRIPTEN}/cmake/Modules/Platform"
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KELVORA_EMSCRIPTEN_PLATFORM)
  message(FATAL_ERROR "emscripten's Emscripten.cmake not found: install the emscripten package")
endif()
# Test programs run under node (the window's in a browser: components/web).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-node)
include(${KELVORA_EMSCRIPTEN_PLATFORM})

# The emscripten package runs its JavaScript optimiser with the node on
# PATH, which finds Debian's node modules (acorn) only when told where they
# are: a node other than Debian's own does not look there.
set(KELVORA_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${KELVORA_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${KELVORA_NODE_PATH})

# C++ exceptions are caught (the layer reports an exception that escapes a
# handler). KELVORA_WEB_EXCEPTIONS picks how: "js", emscripten's
# JavaScript-based exceptions (the default), or "wasm", WebAssembly's own,
# which start faster and make a smaller program but which 3.1.6 cannot
# combine with Asyncify, which the browser tests need: the site is built
# with them in a build of its own (site/CMakeLists.txt). Every object and
# the link must agree on the model, so it is set here.
if(NOT KELVORA_WEB_EXCEPTIONS)
  set(KELVORA_WEB_EXCEPTIONS js)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVORA_WEB_EXCEPTIONS)
if(KELVORA_WEB_EXCEPTIONS STREQUAL "wasm")
  set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
elseif(KELVORA_WEB_EXCEPTIONS STREQUAL "js")
  set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
else()
  message(FATAL_ERROR "KELVORA_WEB_EXCEPTIONS is js or wasm, not ${KELVORA_WEB_EXCEPTIONS}")
endif()
