# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64,
# mingw-w64-tools). Test programs run through Wine; scripts/wine-env gives
# them a private prefix and an X server.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVORA_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix thread model: the full C++ thread library, linked statically
# like the rest of the runtime.
set(CMAKE_C_COMPILER ${KELVORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVORA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVORA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable per program: no libstdc++, libgcc or
# winpthread DLLs next to it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(KELVORA_WINE wine)
if(KELVORA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVORA_WINE})
endif()
