// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The browser a web benchmark drives: headless Chromium as the site's tests
// start it (site/tests/browser.mjs), or with --firefox as the first argument,
// Firefox ESR (KELVORA_FIREFOX, or firefox-esr on PATH) over WebDriver BiDi.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { launch } from '../../site/tests/browser.mjs';

// Takes --firefox off the front of args; whether it was there.
export function takeFirefoxOption(args) {
  const firefox = args[0] === '--firefox';
  if (firefox) {
    args.shift();
  }
  return firefox;
}

// Starts the browser with a profile of its own, removed again by close().
export async function launchBrowser(firefox) {
  if (!firefox) {
    return launch();
  }
  const executablePath = process.env.KELVORA_FIREFOX
    || spawnSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' }).stdout.trim();
  if (!executablePath) {
    throw new Error('no Firefox found: install firefox-esr or set KELVORA_FIREFOX');
  }
  const userDataDir = mkdtempSync(join(tmpdir(), 'kelvora-firefox-'));
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath, headless: true, userDataDir });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}
