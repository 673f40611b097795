// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What the site's tests and the web benchmarks share: a static server for a
// folder on 127.0.0.1 that can be stopped under a loaded page, and a headless
// browser started with a fresh profile and nothing that reaches the network
// on its own: Chromium over the DevTools protocol, or Firefox ESR over
// WebDriver BiDi (KELVORA_BROWSER=firefox). It does not drive the page; each
// script does that.

import { spawnSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

// The browser's own choice of types matters: a .wasm is compiled while it
// downloads only as application/wasm.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

// Serves dir on 127.0.0.1 at a free port. No response may be kept in the
// HTTP cache, so that a page that loads once the server is gone was served
// by its service worker and by nothing else.
export async function serve(dir) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (path.endsWith('/')) {
      path += 'index.html';
    }
    const file = normalize(join(dir, path));
    if (!file.startsWith(normalize(dir) + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    createReadStream(file).pipe(response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Stops listening and cuts the connections the browser keeps alive.
    async close() {
      const closed = new Promise((resolve) => server.close(resolve));
      for (const socket of sockets) {
        socket.destroy();
      }
      await closed;
    },
  };
}

// The first of names that is set, else the first program found: a fixed
// path or one on PATH.
function findProgram(names, programs, what) {
  for (const name of names) {
    if (name) {
      return name;
    }
  }
  for (const program of programs) {
    if (program.startsWith('/')) {
      if (existsSync(program)) {
        return program;
      }
      continue;
    }
    const found = spawnSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' });
    if (found.status === 0) {
      return found.stdout.trim();
    }
  }
  throw new Error(`no ${what} found`);
}

// Debian's Chromium unless KELVORA_CHROMIUM, as for the window's tests (or
// CHROME_PATH, which Lighthouse's own tools read), names another.
export function chromiumPath() {
  return findProgram([process.env.KELVORA_CHROMIUM, process.env.CHROME_PATH],
    ['/usr/bin/chromium', 'chromium', 'chromium-browser', 'google-chrome'],
    'Chromium: install Debian\'s chromium or set KELVORA_CHROMIUM');
}

// Debian's Firefox ESR unless KELVORA_FIREFOX names another.
export function firefoxPath() {
  return findProgram([process.env.KELVORA_FIREFOX], ['/usr/bin/firefox-esr', 'firefox-esr', 'firefox'],
    'Firefox: install Debian\'s firefox-esr or set KELVORA_FIREFOX');
}

// The flags that keep a test run to the page itself: no GPU, no QUIC, no
// first-run pages, no background fetches, updates or sync. Chromium's
// sandbox cannot start as root, so only then is it turned off.
export function chromiumFlags(userDataDir) {
  const flags = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${userDataDir}`,
  ];
  if (process.getuid?.() === 0) {
    flags.push('--no-sandbox');
  }
  return flags;
}

// Firefox's preferences beside puppeteer's own (which already turn off
// updates, telemetry and first-run pages): the clipboard that a test writes
// before it pastes with Ctrl+V, without a user's click first.
const firefoxPrefs = {
  'dom.events.asyncClipboard.clipboardItem': true,
  'dom.events.testing.asyncClipboard': true,
};

// The engine that KELVORA_BROWSER names: chromium (the default) or firefox.
export function engineName() {
  const name = process.env.KELVORA_BROWSER || 'chromium';
  if (name !== 'chromium' && name !== 'firefox') {
    throw new Error(`KELVORA_BROWSER is ${name}: chromium or firefox`);
  }
  return name;
}

// A new, empty profile folder in parent: by default KELVORA_BROWSER_PROFILES,
// which the build's tests set to a folder of the build tree, else the
// temporary folder; never the user's own.
export function newProfile(engine, parent = process.env.KELVORA_BROWSER_PROFILES || tmpdir()) {
  mkdirSync(parent, { recursive: true });
  return mkdtempSync(join(parent, `kelvora-${engine}-`));
}

// Starts the engine (engineName() unless given) headless, with a profile of
// its own in profiles (see newProfile), removed again by close(). The browser's HOME and config
// folders are the profile too, so that nothing it writes on its own lands in the user's: Chromium
// keeps its crash reports' database (Crash Reports/settings.dat) in CHROME_CONFIG_HOME, else in
// ~/.config/chromium, whatever its --user-data-dir.
export async function launch({ engine = engineName(), viewport = null, profiles = undefined } = {}) {
  const userDataDir = newProfile(engine, profiles);
  const env = { ...process.env, HOME: userDataDir, XDG_CONFIG_HOME: join(userDataDir, 'config'),
    XDG_CACHE_HOME: join(userDataDir, 'cache'), CHROME_CONFIG_HOME: userDataDir };
  const browser = engine === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox',
      executablePath: firefoxPath(),
      headless: true,
      userDataDir,
      extraPrefsFirefox: firefoxPrefs,
      defaultViewport: viewport,
      env,
    })
    // Only these flags: puppeteer's own defaults would add more.
    : await puppeteer.launch({
      executablePath: chromiumPath(),
      ignoreDefaultArgs: true,
      args: chromiumFlags(userDataDir),
      pipe: true,
      defaultViewport: viewport,
      env,
    });
  return {
    browser,
    engine,
    async close() {
      await browser.close().catch(() => {});
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// Forwards what the page writes to its console and every uncaught error,
// so that a failing test shows why.
export function forwardConsole(page, prefix = 'page') {
  page.on('console', (message) => console.log(`${prefix} ${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => console.log(`${prefix} error: ${error.message}`));
}
