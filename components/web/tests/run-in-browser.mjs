#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Runs a test program of the browser build in a headless browser:
//
//   run-in-browser.mjs PROGRAM.js [ARGUMENTS...]
//
// It serves a test page for PROGRAM.js on 127.0.0.1 (the page itself, which
// hands ARGUMENTS to the program's main and takes the site's stylesheet
// kelvora.css when the program's folder has one, and the files of that
// folder), opens it in a fresh browser profile, prints what the page logs,
// answers the test driver's input requests with the browser's own trusted
// input through puppeteer's keyboard and mouse, and exits with the exit code
// that the program's main reports (1 when the page fails or falls silent).
//
// The browser, its flags and its profile are the site's tests' own
// (site/tests/browser.mjs): Chromium over the DevTools protocol, or Firefox
// ESR over WebDriver BiDi with KELVORA_BROWSER=firefox; each run's profile
// in a new folder beside the program.
import { readFileSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { engineName, launch } from '../../../site/tests/browser.mjs';

const me = 'run-in-browser.mjs';
const exitMarker = '\u0001kelvora-exit ';
const timeoutSeconds = Number(process.env.KELVORA_BROWSER_TEST_TIMEOUT || 110);

function usage(message) {
  console.error(`${me}: ${message}`);
  console.error(`usage: ${me} PROGRAM.js [ARGUMENTS...]`);
  process.exit(2);
}

const [program, ...programArguments] = process.argv.slice(2);
if (!program || !program.endsWith('.js') || !existsSync(program)) {
  usage(`no test program ${program ?? ''}`);
}
let engine;
try {
  engine = engineName();
} catch (error) {
  usage(error.message);
}
const devtools = engine === 'chromium';
const folder = path.dirname(path.resolve(program));
const script = path.basename(program);
const stylesheet = existsSync(path.join(folder, 'kelvora.css'));
// The profiles live beside the program, in the build tree, unless
// KELVORA_BROWSER_PROFILES names another folder.
const profiles = process.env.KELVORA_BROWSER_PROFILES || path.join(folder, 'browser-profiles');

const types = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.html': 'text/html; charset=utf-8' };
const page = `<!DOCTYPE html>
<html lang="hu">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${script}</title>
${stylesheet ? '<link rel="stylesheet" href="/kelvora.css">' : ''}
<script>var Module = { arguments: ${JSON.stringify(programArguments).replace(/</g, '\\u003c')},
  print: text => console.log(text), printErr: text => console.log(text) };</script>
<script src="/${encodeURIComponent(script)}"></script>
</head>
<body><main id="kelvora"></main></body>
</html>`;

// Only the program's own files and the page: nothing outside its folder.
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  let body = null;
  let type = types['.html'];
  if (name === '/favicon.ico') {
    response.writeHead(204);
    response.end();
    return;
  }
  if (name === '/') {
    body = page;
  } else {
    const file = path.join(folder, path.normalize(name));
    if (file.startsWith(folder + path.sep) && existsSync(file)) {
      body = readFileSync(file);
      type = types[path.extname(file)] ?? 'application/octet-stream';
    }
  }
  response.writeHead(body === null ? 404 : 200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
  response.end(body ?? 'not found');
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// The driver names keys by their code on a US keyboard, as puppeteer's
// DevTools keyboard does. WebDriver BiDi takes WebDriver's key values, and
// puppeteer sends its "Enter" as the keypad's: the two Enters and Space are
// given here as WebDriver's own.
const bidiKeys = { Enter: '\uE006', NumpadEnter: '\uE007', Space: ' ' };
const keyName = key => (devtools ? key : bidiKeys[key] ?? key);

// While another headless browser on the same machine pastes too (another
// test run, a benchmark), a browser's first Ctrl+V now and then raises no
// paste event, and none raises one in that browser again: the page has the
// focus and the clipboard holds the text. ctest runs its own browser tests
// one at a time (RESOURCE_LOCK kelvora_browser), so this is the machine's
// doing, not the program's: the program then runs again from the start in
// a new browser. Its own assertions are never retried; any other failure
// ends the run.
let pasteStuck = false;

async function runOnce() {
  let exitCode = 1;
  let browser = null;
  try {
    browser = await launch({ engine, viewport: { width: 1280, height: 800 }, profiles });
    // Headless Firefox gives the focus to a tab opened over BiDi, not to
    // the one it starts with.
    const tab = (devtools ? (await browser.browser.pages())[0] : null) ?? await browser.browser.newPage();
    if (devtools) {
      // Chromium only, over the DevTools protocol: clipboard permissions
      // (Firefox's come from its preferences, see browser.mjs), and the
      // system's focus, which a headless window never has. The page is told
      // it has it, as the one window on a desktop would; headless Firefox
      // gives its one window the focus by itself.
      await browser.browser.defaultBrowserContext().overridePermissions(origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const session = await tab.createCDPSession();
      await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    }

    let finish;
    const finished = new Promise(resolve => { finish = resolve; });
    tab.on('console', message => {
      const text = message.text();
      if (text.startsWith(exitMarker)) {
        exitCode = Number(text.slice(exitMarker.length));
        finish();
      } else {
        process.stdout.write(text + '\n');
      }
    });
    tab.on('pageerror', error => {
      process.stdout.write(`page error: ${error.message}\n`);
      finish();
    });

    // A key with the modifiers held around it.
    const press = async (key, modifiers = [], options = {}) => {
      for (const modifier of modifiers) {
        await tab.keyboard.down(modifier);
      }
      await tab.keyboard.press(keyName(key), options);
      for (const modifier of [...modifiers].reverse()) {
        await tab.keyboard.up(modifier);
      }
    };
    // A paste: the text on the clipboard, then Ctrl+V; the request ends
    // once the page has done the paste. Headless Chromium has no key
    // bindings of its own, so its Ctrl+V carries the editing command. A
    // paste that never comes marks the browser as stuck (see pasteStuck);
    // one that brings other text fails the test with its reason.
    const paste = async text => {
      await tab.evaluate(async expected => {
        window.kelvoraPasted = new Promise(resolve => document.addEventListener('paste', event => {
          const seen = event.clipboardData.getData('text/plain');
          setTimeout(() => resolve(seen), 0);
        }, { once: true, capture: true }));
        await navigator.clipboard.writeText(expected);
      }, text);
      await press('KeyV', ['Control'], devtools ? { commands: ['paste'] } : {});
      const seen = await tab.evaluate(() => Promise.race([window.kelvoraPasted,
        new Promise(resolve => setTimeout(() => resolve(null), 5000))]));
      if (seen === null) {
        pasteStuck = true;
        throw new Error('Ctrl+V pasted nothing within 5 s');
      }
      if (seen !== text) {
        throw new Error(`Ctrl+V pasted ${JSON.stringify(seen)}, not ${JSON.stringify(text)}`);
      }
    };
    // An input method that shows the text while composing, then commits
    // it: over the DevTools protocol only, so in Chromium only; a test
    // that needs it asks window.kelvoraCanCompose first.
    const compose = async text => {
      if (!devtools) {
        throw new Error('input-method composition is driven over the DevTools protocol only');
      }
      const session = await tab.createCDPSession();
      await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      await session.send('Input.insertText', { text });
      await session.detach();
    };
    await tab.evaluateOnNewDocument(canCompose => { window.kelvoraCanCompose = canCompose; }, devtools);
    // The driver's requests (TestDriver.cpp): {press, modifiers}, {type},
    // {click: [x, y], count}, {paste}, and the page tests' {compose}. Text
    // that no key of a US keyboard types comes as an input method would
    // deliver it.
    await tab.exposeFunction('kelvoraInput', async requests => {
      for (const request of requests) {
        if ('press' in request) {
          await press(request.press, request.modifiers);
        } else if ('type' in request) {
          await tab.keyboard.type(request.type);
        } else if ('click' in request) {
          const [x, y] = request.click;
          await tab.mouse.click(x, y, { count: request.count });
        } else if ('paste' in request) {
          await paste(request.paste);
        } else if ('compose' in request) {
          await compose(request.compose);
        } else {
          throw new Error(`unknown input request ${JSON.stringify(request)}`);
        }
      }
      return true;
    });
    await tab.goto(`${origin}/`);
    const timer = setTimeout(() => {
      process.stdout.write(`${me}: no exit code after ${timeoutSeconds} s\n`);
      finish();
    }, timeoutSeconds * 1000);
    await finished;
    clearTimeout(timer);
  } catch (error) {
    process.stdout.write(`${me}: ${error.message}\n`);
    exitCode = 1;
  } finally {
    await browser?.close();
  }
  return exitCode;
}

let exitCode = await runOnce();
for (let attempt = 2; attempt <= 3 && pasteStuck; ++attempt) {
  process.stdout.write(`${me}: the browser delivered no paste; `
    + `the program runs again in a new browser (attempt ${attempt} of 3)\n`);
  pasteStuck = false;
  exitCode = await runOnce();
}
server.close();
process.exit(exitCode);
