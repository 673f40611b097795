// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// kelvora.js opens with this and ends with program-post.js: the program's
// factory is a local of this function, handed to the page's start
// (index.html), so that the script leaves no name on the page's window.
(function () {
