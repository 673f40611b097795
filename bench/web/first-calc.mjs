#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// How long after the navigation starts the page can first compute, against
// static-form.html, the same seven elements with no script at all.
//
//   node bench/web/first-calc.mjs [SITE-DIR] [ROUNDS]   (build/web/site, 31)
//
// Every load is fresh: a new browser context with an empty cache and no
// service worker. The two pages load in turns, ROUNDS times each. A probe
// that runs before the page's own scripts checks the page between every
// two of its tasks: for Kelvora it clicks Button1 until a result line
// appears in Memo1, for the static page it waits until all seven elements
// are there, which is the earliest a click could be made. Both times are
// performance.now(), counted from the start of the navigation. Prints the
// medians and their ratio; exits 1 when the ratio is above the goal of 1.5.

import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from '../../site/tests/browser.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const siteDir = process.argv[2] ?? join(here, '../../build/web/site');
const rounds = Number(process.argv[3] ?? 31);

// Runs in the page before anything else. A MessageChannel message is a task
// of its own, so the probe looks again between every two tasks of the page
// (setTimeout would wait at least 4 ms once nested).
function probe(computes) {
  const ids = ['Label1', 'Label2', 'edtnev', 'Memo1', 'Button1', 'edtszul', 'Memo2'];
  const channel = new MessageChannel();
  window.firstCalc = new Promise((resolve) => {
    channel.port1.onmessage = () => {
      const here = ids.every((id) => document.getElementById(id));
      if (here && !computes) {
        resolve(performance.now());
        return;
      }
      if (here) {
        document.getElementById('Button1').click();
        if (document.getElementById('Memo1').value !== '') {
          resolve(performance.now());
          return;
        }
      }
      channel.port2.postMessage(0);
    };
  });
  channel.port2.postMessage(0);
}

async function load(browser, url, computes) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(probe, computes);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const time = await page.evaluate(() => window.firstCalc);
  await context.close();
  return time;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const staticDir = mkdtempSync(join(tmpdir(), 'kelvora-static-'));
copyFileSync(join(here, 'static-form.html'), join(staticDir, 'index.html'));
const site = await serve(siteDir);
const still = await serve(staticDir);
const chromium = await launch();
try {
  // One load of each first, not counted: the browser's own start-up.
  await load(chromium.browser, site.url, true);
  await load(chromium.browser, still.url, false);
  const kelvora = [];
  const baseline = [];
  for (let round = 0; round < rounds; ++round) {
    kelvora.push(await load(chromium.browser, site.url, true));
    baseline.push(await load(chromium.browser, still.url, false));
  }
  const ratio = median(kelvora) / median(baseline);
  console.log(`first possible calculation, median of ${rounds} fresh loads each:`);
  console.log(`  Kelvora      ${median(kelvora).toFixed(1)} ms (${Math.min(...kelvora).toFixed(1)} to ${Math.max(...kelvora).toFixed(1)})`);
  console.log(`  static page  ${median(baseline).toFixed(1)} ms (${Math.min(...baseline).toFixed(1)} to ${Math.max(...baseline).toFixed(1)})`);
  console.log(`  ratio        ${ratio.toFixed(2)} (goal: at most 1.5)`);
  process.exitCode = ratio <= 1.5 ? 0 : 1;
} finally {
  await chromium.close();
  await site.close();
  await still.close();
  rmSync(staticDir, { recursive: true, force: true });
}
