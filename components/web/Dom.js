// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The page's half of the web toolkit, run before the program starts: the
// table of elements that the C++ side knows by number, and the conversion
// of texts at the boundary. It decides nothing about the form.
Module['kv'] = {
  elements: [null],
  // The script's own address, read while it runs: the application's title
  // is made from its file name, as the desktop's is from the executable's.
  // A factory's (MODULARIZE, the site's program) is emscripten's _scriptDir,
  // which it read while its script ran.
  script: (typeof _scriptDir != 'undefined' && _scriptDir) ||
          (typeof document != 'undefined' && document.currentScript &&
           document.currentScript.src) || 'kelvora.js',

  // The script's path on the server, without query or fragment.
  ScriptPath() {
    return new URL(this.script, 'http://localhost/').pathname;
  },

  Add(element) {
    this.elements.push(element);
    return this.elements.length - 1;
  },
  Get(handle) {
    return this.elements[handle];
  },
  Remove(handle) {
    const element = this.elements[handle];
    if (element) {
      element.remove();
    }
    this.elements[handle] = null;
  },

  // A leading U+FEFF is a character of the text like any other, not a
  // byte order mark to drop: the engine counts it, and the calculator keeps it.
  decoder: new TextDecoder('utf-8', { ignoreBOM: true }),

  // length bytes of UTF-8 at pointer, embedded NULs included.
  FromUtf8(pointer, length) {
    return this.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },
  // What the engine gets of a text: well formed, so that a lone surrogate
  // becomes U+FFFD on its own instead of taking the next letter with it,
  // and in NFC, in a malloc'd buffer whose length goes to lengthPointer.
  // 0 when the buffer cannot be had (TakeText throws std::bad_alloc then).
  // The fallback for engines without toWellFormed keeps to what they can
  // parse: a lookbehind would be a syntax error for the whole script there.
  ToUtf8(text, lengthPointer) {
    const wellFormed = text.toWellFormed ? text.toWellFormed() :
        text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g,
                     pair => pair.length == 2 ? pair : '\uFFFD');
    const bytes = new TextEncoder().encode(wellFormed.normalize('NFC'));
    const pointer = _malloc(bytes.length + 1);
    if (!pointer) {
      HEAP32[lengthPointer >> 2] = 0;
      return 0;
    }
    HEAPU8.set(bytes, pointer);
    HEAPU8[pointer + bytes.length] = 0;
    HEAP32[lengthPointer >> 2] = bytes.length;
    return pointer;
  },

  // Inserts text at the caret of a focused <input> or <textarea> as typing
  // would: the browser's undo history keeps it, and it raises the same
  // input events. An element that refuses it gets the text set directly.
  InsertText(element, text) {
    if (!document.execCommand('insertText', false, text)) {
      element.setRangeText(text, element.selectionStart, element.selectionEnd, 'end');
      element.dispatchEvent(new InputEvent('input', {inputType: 'insertText', data: text}));
    }
  },
};
