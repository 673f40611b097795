// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The end of kelvora.js (program-pre.js opened it).
  if (typeof kelvora == 'object' && kelvora.program) {
    kelvora.program(KelvoraProgram);
  }
})();
