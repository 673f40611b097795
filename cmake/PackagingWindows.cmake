# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# The Windows ZIP of Kelvora, made with `cpack -G ZIP` in the Windows build
# tree: one folder, Kelvora-VERSION-win64, holding what `cmake --install`
# puts under the prefix there, Kelvora.exe stripped of its symbols and debug
# sections, README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt. The MSI
# (packaging/windows) takes its name and the same files.
include(Copyright)

set(KELVORA_WINDOWS_PACKAGE_NAME Kelvora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_NAME Kelvora)
set(CPACK_PACKAGE_VENDOR "${KELVORA_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_FILE_NAME ${KELVORA_WINDOWS_PACKAGE_NAME})
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)

include(CPack)
