#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// axe-core's violations on the page after a calculation, at a desktop's and
// a phone's width, with every rule axe runs by default (WCAG 2 A and AA and
// its best practices).
//
//   node bench/web/axe.mjs [SITE-DIR]   (default build/web/site)
//
// Prints each violation with the elements it names; exits 1 when there is
// any (the goal is none).

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from '../../site/tests/browser.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const siteDir = process.argv[2] ?? join(here, '../../build/web/site');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const axeVersion = JSON.parse(readFileSync(createRequire(import.meta.url).resolve('axe-core/package.json'), 'utf8')).version;

const server = await serve(siteDir);
const chromium = await launch();
let total = 0;
try {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 667, isMobile: true, hasTouch: true }]) {
    const page = await chromium.browser.newPage();
    await page.setViewport(viewport);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => (document.getElementById('Memo2')?.value ?? '') !== '', { timeout: 20000 });
    await page.type('#edtnev', 'Zorp Quell');
    await page.type('#edtszul', '1990 7 23');
    await page.click('#Button1');
    await page.waitForFunction(() => document.getElementById('Memo1').value !== '');
    await page.evaluate(axeSource);
    const { violations, passes } = await page.evaluate(() => window.axe.run(document));
    console.log(`${viewport.width} px (axe-core ${axeVersion}): ${violations.length} violations, ${passes.length} rules passed`);
    for (const violation of violations) {
      console.log(`  ${violation.id} (${violation.impact}): ${violation.help}`);
      for (const node of violation.nodes) {
        console.log(`    ${node.target.join(' ')}`);
      }
    }
    total += violations.length;
    await page.close();
  }
} finally {
  await chromium.close();
  await server.close();
}
process.exitCode = total === 0 ? 0 : 1;
