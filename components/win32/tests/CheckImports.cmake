# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Fails when PROGRAM imports a DLL that is not part of Windows itself: the
# program is one statically linked executable, with no runtime DLLs beside it.
# Fails too when it imports a function that the oldest Windows its manifest
# lists (Windows 7) lacks: the loader would refuse to start it there, so such
# functions are looked up at run time.
#   cmake -DOBJDUMP=... -DPROGRAM=Kelvora.exe -P CheckImports.cmake
cmake_minimum_required(VERSION 3.25)
set(system_dlls kernel32.dll user32.dll gdi32.dll comctl32.dll msvcrt.dll normaliz.dll)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
  OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${PROGRAM} needs ${dll}, which Windows does not have")
  endif()
  message(STATUS "imports ${dll}")
endforeach()

set(newer_functions
  GetDpiForWindow AdjustWindowRectExForDpi GetSystemMetricsForDpi SystemParametersInfoForDpi
  SetThreadDpiAwarenessContext GetDpiForSystem)
foreach(function IN LISTS newer_functions)
  if(headers MATCHES "[ \t]${function}\n")
    message(FATAL_ERROR "${PROGRAM} imports ${function}, which Windows 7 does not have")
  endif()
endforeach()
