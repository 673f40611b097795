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

# Everything of the project links this one target for its options.
add_library(kelvora_options INTERFACE)
add_library(kelvora::options ALIAS kelvora_options)
target_link_libraries(kelvora_options INTERFACE kelvora_warnings kelvora_sanitizers)

option(KELVORA_GUI "Build the window program and its component layer" ON)
option(KELVORA_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)
