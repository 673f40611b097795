// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The README's pictures of the page, taken by headless Chromium after the
// README's example calculation: at a desktop's width, cut to the form, and
// at a phone's, the whole page. scripts/screenshot-web runs it.
//
//   node site/screenshot.mjs SITE-DIR OUT-DIR

import { join } from 'node:path';
import { launch, serve } from './tests/browser.mjs';

const [siteDir, outDir] = process.argv.slice(2);
const shots = [
  { file: 'screenshot-web-desktop.png', viewport: { width: 800, height: 400 }, form: true },
  { file: 'screenshot-web-phone.png', viewport: { width: 375, height: 667, isMobile: true, hasTouch: true }, form: false },
];

const server = await serve(siteDir);
const chromium = await launch();
try {
  for (const { file, viewport, form } of shots) {
    const page = await chromium.browser.newPage();
    await page.setViewport({ deviceScaleFactor: 1, ...viewport });
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => (document.getElementById('Memo2')?.value ?? '') !== '', { timeout: 20000 });
    await page.type('#edtnev', 'Zorp Quell');
    await page.type('#edtszul', '1990 7 23');
    await page.click('#Button1');
    await page.focus('#edtnev');
    const path = join(outDir, file);
    if (form) {
      // The form's own area, as the desktop pictures show the window.
      const clip = await page.evaluate(() => {
        const ids = ['Label1', 'Label2', 'edtnev', 'Memo1', 'Button1', 'edtszul', 'Memo2'];
        const rects = ids.map((id) => document.getElementById(id).getBoundingClientRect());
        const x = Math.max(0, Math.floor(Math.min(...rects.map((r) => r.left))) - 8);
        const y = Math.max(0, Math.floor(Math.min(...rects.map((r) => r.top))) - 8);
        return {
          x,
          y,
          width: Math.ceil(Math.max(...rects.map((r) => r.right))) + 8 - x,
          height: Math.ceil(Math.max(...rects.map((r) => r.bottom))) + 8 - y,
        };
      });
      await page.screenshot({ path, clip });
    } else {
      await page.screenshot({ path, fullPage: true });
    }
    console.log(path);
    await page.close();
  }
} finally {
  await chromium.close();
  await server.close();
}
