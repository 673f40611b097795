#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// How long after the navigation starts the page can first compute, against
// static-form.html, the same seven elements with no script at all.
//
//   node bench/web/first-calc.mjs [--firefox] [SITE-DIR] [ROUNDS] [SITE-DIR...]
//                                           (build/web/site, 31)
//
// --firefox drives Firefox ESR (KELVORA_FIREFOX, or firefox-esr on PATH)
// over WebDriver BiDi instead of Chromium. Further SITE-DIRs (builds of
// other variants, such as one without the early compile) load in the same
// turns and are compared with the same static page.
// Every load is fresh: a new browser context with an empty cache and no
// service worker. The two pages load in turns, ROUNDS times each. A probe
// that runs before the page's own scripts checks the page between every
// two of its tasks: for Kelvora it clicks Button1 until a result line
// appears in Memo1, for the static page it waits until all seven elements
// are there, which is the earliest a click could be made. Both times are
// performance.now(), counted from the start of the navigation; each page
// also gets the time when the next frame has been drawn, by when a user
// sees the form. Prints the medians and their ratios, and for each site the
// median time of each step of its start that the page marks (index.html's
// kelvora-... performance marks, with the arrival of the page and of its
// files): where the time goes. Exits 1 when the ratio of the first possible
// calculation is above the goal of 1.5.

import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../site/tests/browser.mjs';
import { launchBrowser, takeFirefoxOption } from './browsers.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const firefox = takeFirefoxOption(args);
const siteDirs = [args[0] ?? join(here, '../../build/web/site'), ...args.slice(2)];
const rounds = Number(args[1] ?? 31);


// Runs in the page before anything else. A MessageChannel message is a task
// of its own, so the probe looks again between every two tasks of the page
// (setTimeout would wait at least 4 ms once nested).
function probe(computes) {
  const ids = ['Label1', 'Label2', 'edtnev', 'Memo1', 'Button1', 'edtszul', 'Memo2'];
  const channel = new MessageChannel();
  window.firstCalc = new Promise((resolve) => {
    // Also when the first frame that shows the form ready has been drawn:
    // the task after the next animation frame.
    const done = () => {
      const ready = performance.now();
      requestAnimationFrame(() => setTimeout(() => resolve({ ready, shown: performance.now() })));
    };
    channel.port1.onmessage = () => {
      const here = ids.every((id) => document.getElementById(id));
      if (here && !computes) {
        done();
        return;
      }
      if (here) {
        document.getElementById('Button1').click();
        if (document.getElementById('Memo1').value !== '') {
          done();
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
  time.steps = await page.evaluate(() => {
    const steps = { 'the page has arrived': performance.getEntriesByType('navigation')[0].responseEnd };
    for (const entry of performance.getEntriesByType('resource')) {
      steps[`${entry.name.split('/').pop()} has arrived`] = entry.responseEnd;
    }
    for (const entry of performance.getEntriesByType('mark')) {
      if (entry.name.startsWith('kelvora-')) {
        steps[entry.name] = entry.startTime;
      }
    }
    return steps;
  });
  await context.close();
  return time;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const staticDir = mkdtempSync(join(tmpdir(), 'kelvora-static-'));
copyFileSync(join(here, 'static-form.html'), join(staticDir, 'index.html'));
const sites = [];
for (const dir of siteDirs) {
  sites.push({ dir, server: await serve(dir), times: [] });
}
const still = await serve(staticDir);
const browser = await launchBrowser(firefox);
try {
  // One load of each first, not counted: the browser's own start-up.
  for (const site of sites) {
    await load(browser.browser, site.server.url, true);
  }
  await load(browser.browser, still.url, false);
  const baseline = [];
  for (let round = 0; round < rounds; ++round) {
    for (const site of sites) {
      site.times.push(await load(browser.browser, site.server.url, true));
    }
    baseline.push(await load(browser.browser, still.url, false));
  }
  let ratio;
  const version = await browser.browser.version();
  console.log(`${version}, median of ${rounds} fresh loads each, in turns:`);
  const range = (values) => `${Math.min(...values).toFixed(1)} to ${Math.max(...values).toFixed(1)}`;
  for (const [key, what] of [['ready', 'first possible calculation'], ['shown', 'the same, drawn on screen']]) {
    const theirs = baseline.map((t) => t[key]);
    console.log(`  ${what}: static page ${median(theirs).toFixed(1)} ms (${range(theirs)})`);
    for (const site of sites) {
      const ours = site.times.map((t) => t[key]);
      console.log(`    ${site.dir}: ${median(ours).toFixed(1)} ms (${range(ours)}), ratio ${(median(ours) / median(theirs)).toFixed(2)}`);
      ratio ??= median(ours) / median(theirs);
    }
  }
  for (const site of sites) {
    console.log(`  the steps of ${site.dir}, median ms after the navigation's start:`);
    const steps = new Map();
    for (const time of site.times) {
      for (const [step, at] of Object.entries({ ...time.steps, 'first possible calculation': time.ready })) {
        steps.set(step, [...steps.get(step) ?? [], at]);
      }
    }
    const medians = [...steps].map(([step, times]) => [step, median(times)]).sort((a, b) => a[1] - b[1]);
    for (const [step, at] of medians) {
      console.log(`    ${at.toFixed(1).padStart(6)}  ${step}`);
    }
  }
  console.log(`goal: a ratio of at most 1.5 for the first possible calculation (of the first SITE-DIR)`);
  process.exitCode = ratio <= 1.5 ? 0 : 1;
} finally {
  await browser.close();
  for (const site of sites) {
    await site.server.close();
  }
  await still.close();
  rmSync(staticDir, { recursive: true, force: true });
}
