#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// How the time of a calculation grows as the results box fills, against a
// bare <textarea> that gets the same two lines appended per click.
//
//   node bench/web/click-growth.mjs [--firefox] [SITE-DIR] [CLICKS]
//                                           (build/web/site, 10000)
//
// Kelvora's page gets a name and a date, then CLICKS clicks of Button1 in
// one go; the bare page appends the same two result lines per click, one
// by one as Lines.Add does, with setRangeText at the end, the cheapest way
// a page has to add to a textarea. The clicks run in one task, so what is timed is the script's
// work of a click (the page's handler, the layer's Lines.Add and the
// textarea's own insertion), not the layout of the frames that would follow
// each one, which is the same for both. Prints the mean time of a click
// over the first 200 clicks and over 200 clicks at every 2,000, for both,
// and the growth of each: the mean at the last mark over the first.

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../site/tests/browser.mjs';
import { launchBrowser, takeFirefoxOption } from './browsers.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const firefox = takeFirefoxOption(args);
const siteDir = args[0] ?? join(here, '../../build/web/site');
const clicks = Number(args[1] ?? 10000);
const window = 200;
const lines = ['Zorp (3) Quell (4)  Total: 7\n', '1990 (1) 7 (7) 23 (5)  Total: 4\n'];

const bare = `<!DOCTYPE html>
<html lang="hu"><head><meta charset="utf-8"><title>bare</title></head>
<body><textarea id="Memo1" style="width: 265px; height: 217px"></textarea>
<button id="Button1" type="button">Kelvora</button>
<script>
const memo = document.getElementById('Memo1');
document.getElementById('Button1').addEventListener('click', () => {
  for (const line of ${JSON.stringify(lines)}) {
    const end = memo.value.length;
    memo.setRangeText(line, end, end, 'end');
  }
});
</script></body></html>`;


// The mean time of a click in each window of clicks, in ms.
async function run(browser, url, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url, { waitUntil: 'load' });
  await prepare(page);
  const means = await page.evaluate((clicks, window) => {
    const button = document.getElementById('Button1');
    const means = {};
    let start = 0;
    for (let click = 0; click < clicks; ++click) {
      const measured = click % 2000 < window;
      if (measured && click % 2000 === 0) {
        start = performance.now();
      }
      button.click();
      if (measured && click % 2000 === window - 1) {
        means[click + 1 - window] = (performance.now() - start) / window;
      }
    }
    return means;
  }, clicks, window);
  await context.close();
  return means;
}

const bareDir = mkdtempSync(join(tmpdir(), 'kelvora-bare-'));
writeFileSync(join(bareDir, 'index.html'), bare);
const site = await serve(siteDir);
const still = await serve(bareDir);
const browser = await launchBrowser(firefox);
try {
  const kelvora = await run(browser.browser, site.url, async (page) => {
    await page.waitForFunction(() => (document.getElementById('Memo2')?.value ?? '') !== '', { timeout: 20000 });
    await page.type('#edtnev', 'Zorp Quell');
    await page.type('#edtszul', '1990 7 23');
  });
  const plain = await run(browser.browser, still.url, async () => {});
  console.log(`${await browser.browser.version()}, ${clicks} clicks, mean ms a click over ${window} clicks from:`);
  console.log('  click     Kelvora   bare textarea');
  for (const mark of Object.keys(kelvora)) {
    console.log(`  ${String(Number(mark) + 1).padStart(6)}  ${kelvora[mark].toFixed(3).padStart(9)}  ${plain[mark].toFixed(3).padStart(9)}`);
  }
  const marks = Object.keys(kelvora);
  const last = marks[marks.length - 1];
  console.log(`growth, last mark over first: Kelvora ${(kelvora[last] / kelvora[0]).toFixed(1)}x, bare textarea ${(plain[last] / plain[0]).toFixed(1)}x`);
} finally {
  await browser.close();
  await site.close();
  await still.close();
  rmSync(bareDir, { recursive: true, force: true });
}
