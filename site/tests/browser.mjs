// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What the site's tests and the web benchmarks share: a static server for a
// folder on 127.0.0.1 that can be stopped under a loaded page, and headless
// Chromium started with a fresh profile and nothing that reaches the
// network on its own. It does not drive the page; each script does that.

import { spawnSync } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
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

// Debian's Chromium unless KELVORA_CHROMIUM, as for the window's tests (or
// CHROME_PATH, which Lighthouse's own tools read), names another.
export function chromiumPath() {
  for (const name of [process.env.KELVORA_CHROMIUM, process.env.CHROME_PATH]) {
    if (name) {
      return name;
    }
  }
  if (existsSync('/usr/bin/chromium')) {
    return '/usr/bin/chromium';
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) {
      return found.stdout.trim();
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set KELVORA_CHROMIUM');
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

// The environment that Chromium runs in: the caller's, with Chromium's
// config folder inside the profile. Every Chromium keeps its crash reports'
// database (Crash Reports/settings.dat) in the config folder's chromium/,
// ~/.config/chromium by default, whatever its --user-data-dir.
export function chromiumEnvironment(userDataDir) {
  return { ...process.env, CHROME_CONFIG_HOME: userDataDir };
}

// Starts Chromium with a profile of its own, removed again by close().
export async function launch() {
  const userDataDir = mkdtempSync(join(tmpdir(), 'kelvora-chromium-'));
  // Only these flags: puppeteer's own defaults would add more.
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    ignoreDefaultArgs: true,
    args: chromiumFlags(userDataDir),
    env: chromiumEnvironment(userDataDir),
    pipe: true,
    defaultViewport: null,
  });
  return {
    browser,
    async close() {
      await browser.close();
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
