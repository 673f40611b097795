# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Build options as INTERFACE targets, linked PRIVATE by every target of the
# project, so that nothing is set through global flags.

option(KELVORA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
set(KELVORA_SANITIZERS "" CACHE STRING
  "Sanitizers to build with, a comma-separated list for -fsanitize (e.g. address,undefined)")

add_library(kelvora_warnings INTERFACE)
add_library(kelvora::warnings ALIAS kelvora_warnings)
target_compile_options(kelvora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  $<$<BOOL:${KELVORA_WARNINGS_AS_ERRORS}>:-Werror>)

add_library(kelvora_sanitizers INTERFACE)
add_library(kelvora::sanitizers ALIAS kelvora_sanitizers)
if(KELVORA_SANITIZERS)
  target_compile_options(kelvora_sanitizers INTERFACE
    -fsanitize=${KELVORA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kelvora_sanitizers INTERFACE -fsanitize=${KELVORA_SANITIZERS})
endif()

# Release builds are what gets packaged and shipped.
set(kelvora_release_config "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

# Hardening of release builds with the flags Debian's own packages are built
# with (dpkg-buildflags with hardening=+all): stack protector, fortified libc
# calls, read-only relocations bound at start-up, position-independent
# executables. Objects are left to the compiler's position-independent
# default (-fPIE on Debian) or Qt's -fPIC: an -fPIE added here would override
# the -fPIC that Qt requires of code using it, and its signal connections
# would then crash. Not with sanitizers, which bring their own checks and
# clash with _FORTIFY_SOURCE, and not on Windows, whose linker knows no RELRO
# and whose stack protector needs a library the cross build does not link.
# Nor in the browser: WebAssembly has no stack protector to link (its code
# cannot overwrite return addresses), and no ELF linker options.
add_library(kelvora_hardening INTERFACE)
add_library(kelvora::hardening ALIAS kelvora_hardening)
if(NOT WIN32 AND NOT EMSCRIPTEN AND NOT KELVORA_SANITIZERS)
  set(kelvora_is_executable "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  target_compile_options(kelvora_hardening INTERFACE
    "$<${kelvora_release_config}:-fstack-protector-strong;-Wformat;-Werror=format-security>")
  target_compile_definitions(kelvora_hardening INTERFACE
    "$<${kelvora_release_config}:_FORTIFY_SOURCE=2>")
  target_link_options(kelvora_hardening INTERFACE
    "$<${kelvora_release_config}:-Wl,-z,relro;-Wl,-z,now;$<${kelvora_is_executable}:-pie>>")
endif()

# Reproducible release builds: no path of the source or build directory
# reaches the objects (the build directory last, as it may lie inside the
# source directory and the last matching map wins), and a use of __DATE__ or
# __TIME__ is a warning. Dates come from SOURCE_DATE_EPOCH (Packaging.cmake).
add_library(kelvora_reproducible INTERFACE)
add_library(kelvora::reproducible ALIAS kelvora_reproducible)
target_compile_options(kelvora_reproducible INTERFACE
  "$<${kelvora_release_config}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;-ffile-prefix-map=${PROJECT_BINARY_DIR}=build;-Wdate-time>")

# The browser build with wasm exceptions makes the site alone (its tests
# need the other model: cmake/toolchain-emscripten.cmake). Its release
# builds are optimised as a whole at the link: a smaller program, with
# fewer functions for the browser to compile as they are first called at
# start-up. (ThinLTO would need system libraries that Debian's emscripten
# does not have.)
add_library(kelvora_lto INTERFACE)
if(EMSCRIPTEN AND KELVORA_WEB_EXCEPTIONS STREQUAL "wasm")
  target_compile_options(kelvora_lto INTERFACE "$<${kelvora_release_config}:-flto>")
  target_link_options(kelvora_lto INTERFACE "$<${kelvora_release_config}:-flto>")
endif()

# Everything of the project links this one target for its options.
add_library(kelvora_options INTERFACE)
add_library(kelvora::options ALIAS kelvora_options)
target_link_libraries(kelvora_options INTERFACE
  kelvora_warnings kelvora_sanitizers kelvora_hardening kelvora_reproducible kelvora_lto)

option(KELVORA_GUI "Build the window program and its component layer" ON)
option(KELVORA_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)
