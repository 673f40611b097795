#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Runs a test program of the browser build in headless Chromium:
//
//   run-in-chromium.mjs PROGRAM.js [ARGUMENTS...]
//
// It serves a test page for PROGRAM.js on 127.0.0.1 (the page itself, which
// hands ARGUMENTS to the program's main and takes the site's stylesheet
// kelvora.css when the program's folder has one, and the files of that
// folder), opens it in a fresh browser profile, prints what the
// page logs, answers the test driver's input requests with the browser's
// own trusted input over the DevTools protocol, and exits with the exit code
// that the program's main reports (1 when the page fails or falls silent).
//
// Chromium and its flags are the site's tests' own (site/tests/browser.mjs):
// KELVORA_CHROMIUM when set, else Debian's or the first on PATH.
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumFlags, chromiumPath } from '../../../site/tests/browser.mjs';

const exitMarker = '\u0001kelvora-exit ';
const timeoutSeconds = Number(process.env.KELVORA_BROWSER_TEST_TIMEOUT || 110);

function usage(message) {
  console.error(`run-in-chromium.mjs: ${message}`);
  console.error('usage: run-in-chromium.mjs PROGRAM.js [ARGUMENTS...]');
  process.exit(2);
}

const [program, ...programArguments] = process.argv.slice(2);
if (!program || !program.endsWith('.js') || !existsSync(program)) {
  usage(`no test program ${program ?? ''}`);
}
let chromium;
try {
  chromium = chromiumPath();
} catch (error) {
  usage(error.message);
}
const folder = path.dirname(path.resolve(program));
const script = path.basename(program);
const stylesheet = existsSync(path.join(folder, 'kelvora.css'));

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

// While another headless Chromium on the same machine pastes too (another
// test run, a benchmark), a browser's first Ctrl+V now and then raises no
// paste event, and none raises one in that browser again: the page has the
// focus and the clipboard holds the text. ctest runs its own browser tests
// one at a time (RESOURCE_LOCK kelvora_chromium), so this is the machine's
// doing, not the program's: the program then runs again from the start in
// a new browser. Its own assertions are never retried; any other failure
// ends the run.
let pasteStuck = false;

async function runOnce() {
  const profile = mkdtempSync(path.join(tmpdir(), 'kelvora-chromium-'));
  let exitCode = 1;
  let browser = null;
  try {
    browser = await puppeteer.launch({
      executablePath: chromium,
      ignoreDefaultArgs: true,
      args: chromiumFlags(profile),
      pipe: true,
      defaultViewport: { width: 1280, height: 800 },
    });
    const tab = (await browser.pages())[0] ?? await browser.newPage();
    await browser.defaultBrowserContext().overridePermissions(origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const devtools = await tab.createCDPSession();
    // A headless window never has the system's focus; the page is told it
    // has, as the one window on a desktop would.
    await devtools.send('Emulation.setFocusEmulationEnabled', { enabled: true });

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
    // The driver's requests: DevTools input commands, and a paste (the text
    // to put on the clipboard and the keys that paste it).
    const send = async commands => {
      for (const { method, params } of commands) {
        await devtools.send(method, params);
      }
    };
    // A paste: the text on the clipboard, then the keys that paste it; the
    // request ends once the page has done the paste. A paste that never
    // comes marks the browser as stuck (see pasteStuck); one that brings
    // other text fails the test with its reason.
    const paste = async (text, keys) => {
      await tab.evaluate(async expected => {
        window.kelvoraPasted = new Promise(resolve => document.addEventListener('paste', event => {
          const seen = event.clipboardData.getData('text/plain');
          setTimeout(() => resolve(seen), 0);
        }, { once: true, capture: true }));
        await navigator.clipboard.writeText(expected);
      }, text);
      await send(keys);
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
    await tab.exposeFunction('kelvoraInput', async commands => {
      for (const command of commands) {
        if (command.method === 'Kelvora.paste') {
          await paste(command.params.text, command.params.keys);
        } else {
          await send([command]);
        }
      }
      return true;
    });
    await tab.goto(`${origin}/`);
    const timer = setTimeout(() => {
      process.stdout.write(`run-in-chromium.mjs: no exit code after ${timeoutSeconds} s\n`);
      finish();
    }, timeoutSeconds * 1000);
    await finished;
    clearTimeout(timer);
  } catch (error) {
    process.stdout.write(`run-in-chromium.mjs: ${error.message}\n`);
    exitCode = 1;
  } finally {
    await browser?.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
  return exitCode;
}

let exitCode = await runOnce();
for (let attempt = 2; attempt <= 3 && pasteStuck; ++attempt) {
  process.stdout.write('run-in-chromium.mjs: Chromium delivered no paste; '
    + `the program runs again in a new browser (attempt ${attempt} of 3)\n`);
  pasteStuck = false;
  exitCode = await runOnce();
}
server.close();
process.exit(exitCode);
