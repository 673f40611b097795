// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The web build's own tests, in headless Chromium or Firefox ESR
// (KELVORA_BROWSER, see browser.mjs): what only a browser shows of the
// site, beside the shared behaviour suite that runs on every toolkit.
//
//   node site-test.mjs CASE SITE-DIR
//
// CASE is one of the keys of `cases` below; each is one ctest test. Text
// comes in with trusted input (puppeteer's keyboard and mouse, which both
// protocols implement) as a user's would, never through synthetic DOM
// events, which get no default actions; only what no keyboard can type (a
// lone surrogate) and a box's contents before a case are set directly.
// What only the DevTools protocol can do (input-method composition, a drop,
// the network switched off, the accessibility tree, Chromium's view of the
// manifest) is tested in Chromium only; each place says so.

import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { engineName, forwardConsole, launch, serve } from './browser.mjs';

const ids = ['Label1', 'Label2', 'edtnev', 'Memo1', 'Button1', 'edtszul', 'Memo2'];

// The stored layout (ui/UKelvora.layout) in CSS pixels: where the viewport
// holds the whole form, every box sits there.
const stored = {
  Label1: { left: 8, top: 8 },
  Label2: { left: 8, top: 48 },
  edtnev: { left: 8, top: 24, width: 265, height: 21 },
  Memo1: { left: 8, top: 96, width: 265, height: 217 },
  Button1: { left: 136, top: 65, width: 135, height: 19 },
  edtszul: { left: 8, top: 64, width: 121, height: 21 },
  Memo2: { left: 288, top: 8, width: 265, height: 305 },
};

// Below the form's width the controls stack in this order: each label over
// its box, then the boxes in tab order.
const columnOrder = ['Label1', 'edtnev', 'Label2', 'edtszul', 'Memo1', 'Button1', 'Memo2'];

const zorpQuell = 'Zorp (3) Quell (4)  Total: 7';

// Chromium, driven over the DevTools protocol; else Firefox over WebDriver
// BiDi.
const devtools = engineName() === 'chromium';

// The network off. WebDriver BiDi has no offline mode: there the server,
// already stopped, is all the network the page has.
async function goOffline(page) {
  if (devtools) {
    await page.setOfflineMode(true);
  }
}

// Whether a response came from the service worker. Only the DevTools
// protocol tells; over BiDi a good answer once the server is gone can only
// have come from the worker (the server's answers are never cached).
const fromWorker = (response) => response.ok() && (!devtools || response.fromServiceWorker());

// Opens the site in a new page and waits until the form is up: the
// meanings box is filled when the page first has the focus.
async function open(context, url, viewport = { width: 1280, height: 800 }) {
  const page = await context.newPage();
  forwardConsole(page);
  await page.setViewport(viewport);
  const response = await page.goto(url, { waitUntil: 'load' });
  await waitForForm(page);
  return { page, response };
}

async function waitForForm(page) {
  await page.waitForFunction(() => (document.getElementById('Memo2')?.value ?? '') !== '', { timeout: 20000 });
}

const memoLines = (page) => page.$eval('#Memo1', (memo) => memo.value.split(/\r?\n/).filter((l) => l));

// Clicks the button with the mouse and returns the results box's lines.
async function calculate(page) {
  await page.click('#Button1');
  return memoLines(page);
}

async function setValue(page, id, text) {
  await page.$eval(`#${id}`, (box, value) => { box.value = value; }, text);
}

async function waitForServiceWorker(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
}

// The box of every control, in CSS pixels of the document, and what can
// cut it off: an ancestor that clips, text wider than its box.
async function measure(page) {
  return page.evaluate((ids) => {
    const boxes = {};
    for (const id of ids) {
      const element = document.getElementById(id);
      const rect = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      let clippedBy = null;
      for (let up = element.parentElement; up && up !== document.documentElement; up = up.parentElement) {
        const upStyle = getComputedStyle(up);
        if (upStyle.overflowX !== 'visible' || upStyle.overflowY !== 'visible') {
          const outer = up.getBoundingClientRect();
          if (rect.left < outer.left - 0.5 || rect.right > outer.right + 0.5
              || rect.top < outer.top - 0.5 || rect.bottom > outer.bottom + 0.5) {
            clippedBy = up.tagName + (up.id ? `#${up.id}` : '');
          }
        }
      }
      // The text's own box: its line as the font sets it, which can stand
      // out of a box of fixed height.
      let text = null;
      if (element.tagName === 'LABEL' || element.tagName === 'BUTTON') {
        const range = document.createRange();
        range.selectNodeContents(element);
        const r = range.getBoundingClientRect();
        text = { left: r.left + scrollX, top: r.top + scrollY, width: r.width, height: r.height };
      }
      boxes[id] = {
        text,
        left: rect.left + scrollX,
        top: rect.top + scrollY,
        width: rect.width,
        height: rect.height,
        fontSize: parseFloat(style.fontSize),
        hidden: style.visibility !== 'visible' || style.display === 'none',
        textOverflows: element.scrollWidth > element.clientWidth + 1 && element.tagName !== 'TEXTAREA',
        clippedBy,
      };
    }
    return {
      boxes,
      viewportWidth: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
    };
  }, ids);
}

const overlaps = (a, b) => a.left < b.left + b.width - 0.5 && b.left < a.left + a.width - 0.5
  && a.top < b.top + b.height - 0.5 && b.top < a.top + a.height - 0.5;

const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) <= 1,
  `${what}: ${actual} instead of ${expected}`);

// The page at one viewport (at names it): no control overlaps another or
// is cut off; layout 'column' is one full-width column in tab order in a
// font that no browser zooms on focus, 'touch' that column with every box
// large enough for a finger, 'stored' the stored positions.
async function checkLayout(page, at, width, layout) {
  const { boxes, viewportWidth, scrollWidth } = await measure(page);
  // Less a scroll bar, if the page has one; a page that a phone lays
  // out 980 px wide (no viewport meta tag) shows up here.
  assert.ok(viewportWidth <= width && viewportWidth >= width - 20,
    `${at}: the layout viewport is ${viewportWidth} px wide`);
  assert.ok(scrollWidth <= viewportWidth, `${at}: the page scrolls sideways (${scrollWidth} px wide)`);
  for (const id of ids) {
    const box = boxes[id];
    assert.ok(!box.hidden, `${at}: ${id} is hidden`);
    assert.ok(box.width > 0 && box.height >= box.fontSize, `${at}: ${id} is too small for its text (${box.width} x ${box.height})`);
    assert.ok(box.left >= 0 && box.top >= 0 && box.left + box.width <= viewportWidth + 0.5,
      `${at}: ${id} is cut off by the viewport (${JSON.stringify(box)})`);
    assert.equal(box.clippedBy, null, `${at}: ${id} is cut off by ${box.clippedBy}`);
    assert.ok(!box.textOverflows, `${at}: ${id}'s text is wider than its box`);
  }
  for (let i = 0; i < ids.length; ++i) {
    for (let j = i + 1; j < ids.length; ++j) {
      assert.ok(!overlaps(boxes[ids[i]], boxes[ids[j]]), `${at}: ${ids[i]} overlaps ${ids[j]}`);
    }
  }
  // A label's or a button's text stays inside its box's width, a
  // button's inside its height too, and no other control covers it.
  for (const id of ids.filter((i) => boxes[i].text)) {
    const { text, ...box } = boxes[id];
    const inside = (lo, size, outerLo, outerSize) => lo >= outerLo - 0.5 && lo + size <= outerLo + outerSize + 0.5;
    assert.ok(inside(text.left, text.width, box.left, box.width), `${at}: ${id}'s text is cut at the sides`);
    if (id.startsWith('Button')) {
      assert.ok(inside(text.top, text.height, box.top, box.height), `${at}: ${id}'s text is cut at the top or bottom`);
    }
    for (const other of ids.filter((o) => o !== id)) {
      assert.ok(!overlaps(text, boxes[other]), `${at}: ${other} covers ${id}'s text`);
    }
  }
  if (layout !== 'stored') {
    for (let i = 1; i < columnOrder.length; ++i) {
      const above = boxes[columnOrder[i - 1]];
      const below = boxes[columnOrder[i]];
      assert.ok(below.top >= above.top + above.height - 0.5,
        `${at}: ${columnOrder[i]} is not below ${columnOrder[i - 1]}`);
    }
    const boxIds = ['edtnev', 'edtszul', 'Memo1', 'Button1', 'Memo2'];
    for (const id of boxIds) {
      const box = boxes[id];
      near(box.left, boxes.edtnev.left, `${at}: left of ${id}`);
      near(box.width, boxes.edtnev.width, `${at}: width of ${id}`);
      if (layout === 'column') {
        assert.ok(box.width >= viewportWidth * 0.85, `${at}: ${id} is ${box.width} px wide, not the full width`);
      }
      assert.ok(box.width >= 44 && box.height >= 44, `${at}: ${id} is ${box.width} x ${box.height} px, too small for a finger`);
    }
    for (const id of ['Label1', 'Label2']) {
      near(boxes[id].left, boxes.edtnev.left, `${at}: left of ${id}`);
    }
    for (const id of ids) {
      assert.ok(boxes[id].fontSize >= 16, `${at}: ${id}'s font is ${boxes[id].fontSize} px`);
    }
  } else {
    const originLeft = boxes.edtnev.left - stored.edtnev.left;
    const originTop = boxes.edtnev.top - stored.edtnev.top;
    for (const [id, want] of Object.entries(stored)) {
      for (const [key, value] of Object.entries(want)) {
        const origin = { left: originLeft, top: originTop }[key] ?? 0;
        // A label's box is as high as its line; its text starts where stored.
        const slack = id.startsWith('Label') && key === 'top' ? 3 : 1;
        assert.ok(Math.abs(boxes[id][key] - origin - value) <= slack,
          `${at}: ${key} of ${id} is ${boxes[id][key] - origin} instead of ${value}`);
      }
    }
  }
  console.log(`${at}: ${layout} layout, no overlap, nothing cut off`);
}

const cases = {
  // The layout at four widths of a window with a mouse: below the form's
  // width one column, above it the stored positions.
  async layout({ browser, url }) {
    const widths = [
      { width: 320, height: 568, mobile: true, layout: 'column' },
      { width: 375, height: 667, mobile: true, layout: 'column' },
      { width: 768, height: 1024, mobile: false, layout: 'stored' },
      { width: 1280, height: 800, mobile: false, layout: 'stored' },
    ];
    for (const { width, height, mobile, layout } of widths) {
      const context = await browser.createBrowserContext();
      const { page } = await open(context, url, {
        width, height, isMobile: mobile, hasTouch: mobile, deviceScaleFactor: 1,
      });
      await checkLayout(page, `at ${width} px`, width, layout);
      await context.close();
    }
  },

  // A touch screen as wide as the form or wider (a phone held sideways, a
  // tablet) gets no pixel layout of 11 px text and 19 px targets: without
  // a fine pointer the page keeps its column, with text of 16 px and boxes
  // of 44 px at least. Touch is emulated over the DevTools protocol only.
  async touch({ browser, url }) {
    assert.ok(devtools, 'touch is emulated in Chromium only');
    const screens = [[640, 360], [667, 375], [896, 414], [768, 1024], [1024, 768]];
    for (const [width, height] of screens) {
      const context = await browser.createBrowserContext();
      const { page } = await open(context, url, {
        width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
      });
      await checkLayout(page, `on a ${width} x ${height} touch screen`, width, 'touch');
      await context.close();
    }
  },

  // Dark mode: every box's and the button's border stands out from the
  // background behind it by 3:1 at least (WCAG 1.4.11), in the stored
  // layout and in the column. Forced colours: the default button keeps a
  // marker that they do not take away (a border, not a shadow). Colour
  // schemes and forced colours are emulated over the DevTools protocol.
  async colors({ browser, url }) {
    assert.ok(devtools, 'colour schemes are emulated in Chromium only');
    const boxIds = ['edtnev', 'edtszul', 'Memo1', 'Memo2', 'Button1'];
    for (const width of [1280, 375]) {
      const context = await browser.createBrowserContext();
      const { page } = await open(context, url, { width, height: 800 });
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      const contrasts = await page.evaluate((boxIds) => {
        // Any CSS colour as sRGB bytes, through a canvas.
        const canvas = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
        const rgb = (color) => {
          canvas.clearRect(0, 0, 1, 1);
          canvas.fillStyle = color;
          canvas.fillRect(0, 0, 1, 1);
          return [...canvas.getImageData(0, 0, 1, 1).data.slice(0, 3)];
        };
        const luminance = (bytes) => bytes.map((b) => b / 255)
          .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
          .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
        const behind = (element) => {
          for (let up = element.parentElement; up; up = up.parentElement) {
            const color = getComputedStyle(up).backgroundColor;
            if (color !== 'rgba(0, 0, 0, 0)' && color !== 'transparent') {
              return color;
            }
          }
          return 'white';
        };
        return Object.fromEntries(boxIds.map((id) => {
          const element = document.getElementById(id);
          const [a, b] = [luminance(rgb(getComputedStyle(element).borderTopColor)), luminance(rgb(behind(element)))];
          return [id, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
        }));
      }, boxIds);
      for (const [id, ratio] of Object.entries(contrasts)) {
        assert.ok(ratio >= 3, `dark, at ${width} px: ${id}'s border is ${ratio.toFixed(2)}:1 against the form`);
      }
      console.log(`dark, at ${width} px: ${JSON.stringify(contrasts)}`);

      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      const marker = await page.$eval('#Button1', (button) => {
        const style = getComputedStyle(button);
        return { border: parseFloat(style.borderTopWidth), outline: style.outlineStyle };
      });
      assert.ok(marker.border >= 3 || marker.outline !== 'none',
        `forced colours, at ${width} px: the default button has no marker (${JSON.stringify(marker)})`);
      await context.close();
    }
  },

  // After the first visit the site loads and computes without its server,
  // in the tab that was open and in a new one, every file coming from the
  // service worker.
  async offline({ browser, server }) {
    await offlineReload(browser, server);
  },

  // The same through scripts/serve-web, Python's static server: the site
  // needs nothing of the server beyond plain files.
  async serveWeb({ browser, siteDir }) {
    await offlineReload(browser, await serveWeb(siteDir));
  },

  // A new build replaces the old one: the browser installs the new service
  // worker, deletes the old cache, and the next load is the new page, which
  // then works offline too.
  async update({ browser, siteDir }) {
    const copy = mkdtempSync(join(tmpdir(), 'kelvora-site-'));
    try {
      cpSync(siteDir, copy, { recursive: true });
      const server = await serve(copy);
      const context = await browser.createBrowserContext();
      const { page } = await open(context, server.url);
      await waitForServiceWorker(page);
      const cachesBefore = await page.evaluate(() => caches.keys());
      assert.equal(cachesBefore.length, 1);
      assert.equal(await page.$('.kv-update'), null, 'the first visit shows a notice of a new build');

      // The same files give the same service worker, byte for byte, so an
      // unchanged site never makes browsers fetch it all again.
      const worker = join(copy, 'sw.js');
      const built = readFileSync(worker, 'utf8');
      const version = built.match(/^const version = '(.*)-[0-9a-f]{16}';$/m)?.[1];
      assert.ok(version, 'no version in the built sw.js');
      stampServiceWorker(copy, version);
      assert.equal(readFileSync(worker, 'utf8'), built, 'the same site gave another sw.js');

      // The next build: the page changed, and so the service worker.
      const index = join(copy, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('</head>', '<meta name="kelvora-build" content="next">\n</head>'));
      stampServiceWorker(copy, version);
      assert.notEqual(readFileSync(worker, 'utf8'), built, 'a changed page kept the old sw.js');

      // The first build's page, once the next one is cached, says so and
      // offers to reload; the reload, even offline, is the new page.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old),
        { timeout: 20000, polling: 100 }, cachesBefore[0]);
      const notice = await page.waitForSelector('.kv-update', { timeout: 5000 }).catch(() => null);
      assert.ok(notice, 'no notice of the new build');
      assert.equal(await notice.evaluate((n) => n.getAttribute('role')), 'status');
      assert.match(await notice.evaluate((n) => n.textContent), /új változat/, 'the notice is not the Hungarian one');
      assert.equal(await notice.$eval('button', (b) => b.textContent), 'Újratöltés');
      await server.close();
      await goOffline(page);
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), notice.$eval('button', (b) => b.click())]);
      assert.ok(await page.$('meta[name="kelvora-build"]'), 'the reload after the update still shows the old page');
      assert.equal(await page.$('.kv-update'), null, 'the new page shows the notice too');
      await waitForForm(page);
      await page.type('#edtnev', 'Zorp Quell');
      assert.equal((await calculate(page))[0], zorpQuell);
      await context.close();
    } finally {
      rmSync(copy, { recursive: true, force: true });
    }
  },

  // The manifest as Chromium reads it: no errors, nothing that stops
  // installing the site, and the two icons at the sizes it states.
  async manifest({ browser, server, siteDir }) {
    const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.lang, 'hu');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.name, 'Kelvora');
    assert.ok(manifest.short_name && manifest.theme_color && manifest.background_color);
    const pngSize = (file) => {
      const png = readFileSync(join(siteDir, file));
      assert.equal(png.toString('latin1', 1, 4), 'PNG', `${file} is not a PNG`);
      return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    };
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
      assert.ok(icon, `no ${size} px icon for ${purpose} in the manifest`);
      assert.equal(pngSize(icon.src), icon.sizes, `${icon.src} has the wrong size`);
    }
    // The install dialog's pictures, one of each form factor, each as
    // large as stated and shaped as its factor says.
    for (const factor of ['wide', 'narrow']) {
      const shot = (manifest.screenshots ?? []).find((s) => s.form_factor === factor);
      assert.ok(shot && shot.label, `no ${factor} screenshot with a label in the manifest`);
      assert.equal(pngSize(shot.src), shot.sizes, `${shot.src} has the wrong size`);
      const [width, height] = shot.sizes.split('x').map(Number);
      assert.equal(width > height, factor === 'wide', `the ${factor} screenshot is ${shot.sizes}`);
    }
    // A dark scheme's colours, in the manifest and on the page.
    const dark = manifest.user_preferences?.color_scheme_dark;
    assert.ok(dark?.theme_color && dark.background_color, 'no dark colours in the manifest');
    const index = readFileSync(join(siteDir, 'index.html'), 'utf8');
    assert.match(index, new RegExp(`<meta name="theme-color" content="${dark.theme_color}" media="\\(prefers-color-scheme: dark\\)">`),
      'no dark theme-color on the page');

    if (!devtools) {
      console.log('Chromium only: the browser\'s own reading of the manifest');
      return;
    }
    // Nothing is installable from an incognito context, which every
    // browser context but the profile's own is.
    const { page } = await open(browser.defaultBrowserContext(), server.url);
    await waitForServiceWorker(page);
    const cdp = await page.createCDPSession();
    const { url, errors } = await cdp.send('Page.getAppManifest');
    assert.equal(url, `${server.url}manifest.webmanifest`);
    assert.deepEqual(errors, [], 'Chromium found errors in the manifest');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would not install the site');
    await page.close();
  },

  // Every box is announced by its label, the memos by their own names; the
  // results box is a live region, so new result lines are read out.
  async accessibility({ browser, server }) {
    const context = await browser.createBrowserContext();
    const { page } = await open(context, server.url);
    assert.equal(await page.$eval('html', (html) => html.lang), 'hu');
    assert.equal(await page.title(), 'Kelvora');
    if (!devtools) {
      console.log('Chromium only: the accessibility tree, read over the DevTools protocol');
      await context.close();
      return;
    }

    const cdp = await page.createCDPSession();
    const axNode = async (id) => {
      const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${id}` });
      const { node } = await cdp.send('DOM.describeNode', { nodeId });
      const { nodes } = await cdp.send('Accessibility.getPartialAXTree', {
        backendNodeId: node.backendNodeId, fetchRelatives: false,
      });
      const ax = nodes[0];
      const properties = Object.fromEntries((ax.properties ?? []).map((p) => [p.name, p.value.value]));
      return { role: ax.role?.value, name: ax.name?.value, value: ax.value?.value, properties };
    };
    const expected = [
      { id: 'edtnev', role: 'textbox', name: 'Név' },
      { id: 'edtszul', role: 'textbox', name: 'Születési dátum (1990 7 23)' },
      { id: 'Memo1', role: 'textbox', name: 'Eredmények' },
      { id: 'Memo2', role: 'textbox', name: 'Számok jelentése' },
      { id: 'Button1', role: 'button', name: 'Kelvora' },
    ];
    for (const { id, role, name } of expected) {
      const ax = await axNode(id);
      assert.equal(ax.role, role, `the role of ${id}`);
      assert.equal(ax.name, name, `the accessible name of ${id}`);
    }
    for (const id of ['edtnev', 'edtszul', 'Memo1', 'Memo2']) {
      assert.equal((await axNode(id)).properties.multiline ?? false, id.startsWith('Memo'), `multiline of ${id}`);
    }

    assert.equal((await axNode('Memo2')).properties.live, undefined, 'the meanings box should not be read out on every change');

    // The new result lines must reach a polite live region: the results box
    // itself, or a region that holds what is added to it. The text of a
    // region is that of the nodes below it, its blanks as a screen reader
    // reads them, runs of them as one.
    const flat = (text) => text.replace(/\s+/g, ' ').trim();
    const announced = async () => {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const byId = new Map(nodes.map((node) => [node.nodeId, node]));
      const textBelow = (node) => [node.role?.value === 'StaticText' ? node.name?.value ?? '' : '',
        ...(node.childIds ?? []).map((id) => byId.get(id)).filter((n) => n && !n.ignored).map(textBelow)]
        .filter((t) => t).join('\n');
      const texts = { polite: [], assertive: [] };
      for (const node of nodes) {
        const live = (node.properties ?? []).find((p) => p.name === 'live')?.value.value;
        if (!node.ignored && live in texts) {
          texts[live].push(flat(textBelow(node)));
        }
      }
      return texts;
    };
    assert.deepEqual((await announced()).polite.filter((t) => t.includes('Total')), [], 'announced before any calculation');
    await page.type('#edtnev', 'Zorp Quell');
    await page.type('#edtszul', '1990 7 23');
    await calculate(page);
    const { polite, assertive } = await announced();
    for (const line of [zorpQuell, '1990 (1) 7 (7) 23 (5)  Total: 4']) {
      assert.ok(polite.some((t) => t.includes(flat(line))), `"${line}" is in no polite live region: ${JSON.stringify(polite)}`);
      assert.ok(!assertive.some((t) => t.includes(flat(line))), `"${line}" interrupts the screen reader (assertive)`);
    }
    assert.match((await axNode('Memo1')).value, /^Zorp \(3\) Quell \(4\) {2}Total: 7\r?\n/,
      'the results box does not expose the new line');
    await context.close();
  },

  // What the engine gets is NFC, with every lone surrogate made U+FFFD: typed
  // combining accents count as the precomposed letter, and a broken
  // surrogate never takes the letter after it along.
  async text({ browser, server }) {
    const context = await browser.createBrowserContext();
    const { page } = await open(context, server.url);
    const rows = [
      // typed: keys, then characters committed as by an input method
      { why: 'e and a typed combining acute accent are é, which counts 0', keys: 'Zoe', chars: ['\u0301'], line: 'Zo\u00e9 (5)  Total: 5' },
      { why: 'the decomposed ő of a Hungarian keyboard layout', keys: 'Ro', chars: ['\u030b', 'sa'], line: 'R\u0151sa (2)  Total: 2' },
      { why: 'NFC leaves a compatibility ligature alone', keys: '', chars: ['\ufb01A'], line: '\ufb01A (1)  Total: 1' },
      // set: lone surrogates cannot be typed, only set
      { why: 'a lone high surrogate before a letter', set: '\ud800AB', line: '\ufffdAB (3)  Total: 3' },
      { why: 'a lone low surrogate before a letter', set: '\udc00A', line: '\ufffdA (1)  Total: 1' },
      { why: 'a lone high surrogate at the end', set: 'AB\ud800', line: 'AB\ufffd (3)  Total: 3' },
      { why: 'a pair stays one character (U+1F600)', set: 'A\ud83d\ude00B', line: 'A\u{1f600}B (3)  Total: 3' },
    ];
    for (const row of rows) {
      await page.$eval('#Memo1', (memo) => { memo.value = ''; });
      await setValue(page, 'edtnev', '');
      if ('set' in row) {
        await setValue(page, 'edtnev', row.set);
      } else {
        await page.focus('#edtnev');
        await page.keyboard.type(row.keys);
        // One character at a time: WebDriver BiDi sends no more at once.
        for (const character of [...row.chars.join('')]) {
          await page.keyboard.sendCharacter(character);
        }
      }
      const [line] = await calculate(page);
      assert.equal(line, row.line, row.why);
      console.log(`ok: ${row.why}`);
    }
    await context.close();
  },

  // An edit box holds one line whichever way the text comes in: pasted,
  // dropped, committed by an input method or composed; the text up to the
  // first line break stays, where the caret was.
  async oneLine({ browser, server }) {
    const context = await browser.createBrowserContext();
    if (devtools) {
      await context.overridePermissions(server.url.slice(0, -1), ['clipboard-read', 'clipboard-sanitized-write']);
    }
    const { page } = await open(context, server.url);
    const ways = await entryWays(page);
    const rows = [
      { text: 'Zorp\nQuell', before: '', caret: 0, want: 'Zorp' },
      { text: 'Zorp\r\nQuell', before: '', caret: 0, want: 'Zorp' },
      // A drop puts the text where it is dropped, not at the caret.
      { text: 'rp\rQuell', before: 'Zoll', caret: 2, want: 'Zorpll', notByDrop: true },
      { text: '\nQuell', before: 'Zorp', caret: 4, want: 'Zorp' },
    ];
    // A drop and an input method's text exist only as DevTools commands.
    const over = devtools ? ways : { paste: ways.paste };
    if (!devtools) {
      console.log('Chromium only: drop, insertText, compose');
    }
    for (const [way, enter] of Object.entries(over)) {
      for (const id of ['edtnev', 'edtszul']) {
        for (const row of rows.filter((r) => !(way === 'drop' && r.notByDrop))) {
          await setValue(page, id, row.before);
          await page.$eval(`#${id}`, (box, caret) => { box.focus(); box.setSelectionRange(caret, caret); }, row.caret);
          await enter(id, row.text);
          const value = await page.$eval(`#${id}`, (box) => box.value);
          assert.equal(value, row.want, `${way} of ${JSON.stringify(row.text)} into ${id} holding ${JSON.stringify(row.before)}`);
        }
        await setValue(page, id, '');
      }
      console.log(`ok: ${way}`);
    }
    // What reaches the engine is that one line.
    await setValue(page, 'edtnev', '');
    await ways.paste('edtnev', 'Zorp Quell\nZorp');
    await page.$eval('#Memo1', (memo) => { memo.value = ''; });
    assert.equal((await calculate(page))[0], zorpQuell);
    await context.close();
  },

  // An edit box holds at most the system edit controls' 32,767 characters
  // and one line, U+2028 and U+2029 ending it too, whichever way the text
  // comes: typed, pasted, dropped, by an input method, or set by a script.
  async editLimits({ browser, server }) {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(server.url.slice(0, -1), ['clipboard-read', 'clipboard-sanitized-write']);
    const { page } = await open(context, server.url);
    const ways = await entryWays(page);
    const long = 'Zorp'.repeat(10000);
    const rows = [
      { text: long, want: long.slice(0, 32767), why: 'a line longer than the box' },
      { text: `${long}\nQuell`, want: long.slice(0, 32767), why: 'its first line, then the limit' },
      { text: 'Zorp\u2028Quell', want: 'Zorp', why: 'U+2028' },
      { text: 'Zorp\u2029Quell', want: 'Zorp', why: 'U+2029' },
    ];
    for (const id of ['edtnev', 'edtszul']) {
      assert.equal(await page.$eval(`#${id}`, (box) => box.maxLength), 32767, `the limit of ${id}`);
      for (const [way, enter] of [...Object.entries(ways), ['set', (box, text) => setValue(page, box, text)]]) {
        for (const row of rows.filter((r) => !(way === 'compose' && r.text.length > 100))) {
          await setValue(page, id, '');
          await page.focus(`#${id}`);
          await enter(id, row.text);
          const value = await page.$eval(`#${id}`, (box) => box.value);
          assert.ok(value === row.want, `${way} into ${id}, ${row.why}: ${value.length} characters ${JSON.stringify(value.slice(0, 20))}`);
        }
      }
      await setValue(page, id, '');
    }
    console.log('ok: every way in keeps one line of at most 32,767 characters');
    await context.close();
  },

  // A U+FEFF at the start of a text is a character like any other, in the
  // result line as in the box, as the batch calculator prints it.
  async byteOrderMark({ browser, server }) {
    const context = await browser.createBrowserContext();
    const { page } = await open(context, server.url);
    await setValue(page, 'edtnev', '\ufeff Zorp');
    assert.equal(await page.$eval('#edtnev', (box) => box.value), '\ufeff Zorp');
    const [line] = await calculate(page);
    assert.equal(line, '\ufeff (0) Zorp (3)  Total: 3');
    await context.close();
  },

  // The meanings box, filled as the form activates, shows its first line
  // on every width; the results box keeps its end in view while the user
  // reads it there, and leaves it alone when the user has scrolled up.
  async memoScroll({ browser, server }) {
    const frames = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    for (const width of [320, 375, 768, 1280]) {
      const context = await browser.createBrowserContext();
      const { page } = await open(context, server.url, { width, height: 700, isMobile: width < 768, hasTouch: width < 768 });
      await frames(page);
      assert.equal(await page.$eval('#Memo2', (memo) => memo.scrollTop), 0, `at ${width} px the meanings box does not show its first line`);
      await context.close();
    }
    const context = await browser.createBrowserContext();
    const { page } = await open(context, server.url);
    await page.type('#edtnev', 'Zorp');
    const geometry = () => page.$eval('#Memo1', (memo) => ({ top: memo.scrollTop, end: memo.scrollHeight - memo.clientHeight }));
    for (let i = 0; i < 40; ++i) {
      await page.click('#Button1');
    }
    await frames(page);
    const followed = await geometry();
    assert.ok(followed.end > 0 && Math.abs(followed.top - followed.end) <= 1, `the results box did not follow its end: ${JSON.stringify(followed)}`);
    await page.$eval('#Memo1', (memo) => { memo.scrollTop = 0; });
    await frames(page);
    await page.click('#Button1');
    await frames(page);
    assert.equal((await geometry()).top, 0, 'a new line scrolled the results box that the user had scrolled up');
    await context.close();
  },

  // The form is on the page before any script runs: drawn at its places
  // while the program is still on its way, still (inert) until it is ready,
  // and then the same elements take input; with JavaScript off the form and
  // the note that it needs JavaScript show.
  async formBeforeScript({ browser, server }) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    forwardConsole(page);
    await page.setViewport({ width: 1280, height: 800 });
    await page.setJavaScriptEnabled(false);
    await page.goto(server.url, { waitUntil: 'load' });
    const { boxes } = await measure(page);
    for (const id of ids) {
      assert.ok(!boxes[id].hidden && boxes[id].width > 0, `with JavaScript off ${id} is not shown`);
    }
    near(boxes.edtszul.left - boxes.edtnev.left, stored.edtszul.left - stored.edtnev.left, 'with JavaScript off, the stored layout');
    near(boxes.Memo2.top - boxes.edtnev.top, stored.Memo2.top - stored.edtnev.top, 'with JavaScript off, the stored layout');
    assert.ok(await page.$eval('noscript', (note) => note.parentElement.checkVisibility?.() ?? true), 'the noscript note');
    assert.match(await page.$eval('main', (main) => main.innerText), /JavaScript szükséges/, 'the noscript note does not show');
    await page.close();

    // The program held back: the form is there, still.
    const held = await context.newPage();
    forwardConsole(held);
    await held.setRequestInterception(true);
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    held.on('request', (request) => {
      if (request.url().endsWith('/kelvora.js')) {
        released.then(() => request.continue());
      } else {
        request.continue();
      }
    });
    // The program's script runs once the page has been parsed, before
    // DOMContentLoaded: the parsed page is looked at while it is held back.
    const navigated = held.goto(server.url, { waitUntil: 'load' });
    await held.waitForFunction(() => document.readyState !== 'loading');
    const before = await held.evaluate(() => {
      const form = document.getElementById('frmMain');
      return { inert: form.inert, shown: form.getBoundingClientRect().height > 0, forms: document.querySelectorAll('.kv-form').length };
    });
    assert.deepEqual(before, { inert: true, shown: true, forms: 1 }, 'the form before the program');
    const element = await held.$('#edtnev');
    release();
    await navigated;
    await waitForForm(held);
    assert.equal(await held.evaluate(() => document.querySelectorAll('.kv-form').length), 1, 'the program built a form of its own');
    assert.ok(await held.evaluate((box) => box === document.getElementById('edtnev') && !box.closest('[inert]'), element), 'the program did not attach to the page\'s form');
    await held.type('#edtnev', 'Zorp Quell');
    assert.equal((await calculate(held))[0], zorpQuell);
    await context.close();
  },

  // Where the program cannot start (kelvora.wasm missing or broken, an
  // engine below the minimum), an alert says so in Hungarian, with a button
  // that tries again; once the file is back, the button brings the form.
  async startFailure({ browser, server }) {
    const alertOf = async (page) => {
      await page.waitForSelector('[role=alert]', { timeout: 20000 });
      return page.$eval('[role=alert]', (box) => ({ text: box.innerText, button: box.querySelector('button')?.textContent }));
    };
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    forwardConsole(page);
    // The service worker would serve the program from its cache.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let wasm = 'missing';
    page.on('request', (request) => {
      if (!request.url().endsWith('/kelvora.wasm') || wasm === 'served') {
        request.continue();
      } else if (wasm === 'missing') {
        request.abort('failed');
      } else {
        request.respond({ status: 200, contentType: 'application/wasm', body: 'no program here' });
      }
    });
    for (const way of ['missing', 'broken']) {
      wasm = way;
      await page.goto(server.url, { waitUntil: 'load' });
      const alert = await alertOf(page);
      assert.match(alert.text, /A Kelvora nem tudott elindulni/, `kelvora.wasm ${way}`);
      assert.match(alert.text, /kelvora\.wasm/, `kelvora.wasm ${way}`);
      assert.equal(alert.button, 'Újrapróbálás');
      assert.ok(await page.$eval('#frmMain', (form) => form.inert), 'the form took input without the program');
    }
    wasm = 'served';
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[role=alert] button')]);
    await waitForForm(page);
    assert.equal(await page.$('[role=alert]'), null);
    await context.close();

    // An engine without the inert attribute, as Safari before 15.5.
    const old = await browser.createBrowserContext();
    const oldPage = await old.newPage();
    forwardConsole(oldPage);
    const requested = [];
    oldPage.on('request', (request) => requested.push(request.url()));
    await oldPage.evaluateOnNewDocument(() => { delete HTMLElement.prototype.inert; });
    await oldPage.goto(server.url, { waitUntil: 'load' });
    const alert = await alertOf(oldPage);
    assert.match(alert.text, /túl régi/);
    assert.match(alert.text, /Firefox 112/);
    assert.ok(!requested.some((url) => url.endsWith('.wasm')), 'an engine too old was sent the program');
    await old.close();
  },

  // The program leaves at most a few names on the page's window, and its
  // script parses on the oldest engines supported: nothing newer than
  // ES2021, and no regular expression with a lookbehind (Safari 16.4).
  async engines({ browser, server, siteDir }) {
    const context = await browser.createBrowserContext();
    const { page } = await open(context, server.url);
    const added = await page.evaluate(() => {
      const frame = document.createElement('iframe');
      document.body.appendChild(frame);
      const own = new Set(Object.getOwnPropertyNames(frame.contentWindow));
      frame.remove();
      // Less what puppeteer itself binds into the page.
      return Object.getOwnPropertyNames(window).filter((name) => !own.has(name) && !/^(puppeteer_|__ariaQuerySelector)/.test(name));
    });
    assert.ok(added.length <= 3, `the page leaves ${added.length} globals: ${added.slice(0, 20).join(', ')}`);
    await context.close();

    const acorn = createRequire(import.meta.url)('/usr/share/nodejs/acorn');
    for (const file of ['kelvora.js']) {
      const source = readFileSync(join(siteDir, file), 'utf8');
      const lookbehinds = [];
      acorn.parse(source, {
        ecmaVersion: 2021,
        sourceType: 'module',
        onToken(token) {
          if (token.type === acorn.tokTypes.regexp && /\(\?<[=!]/.test(token.value.pattern)) {
            lookbehinds.push(token.value.pattern);
          }
        },
      });
      assert.deepEqual(lookbehinds, [], `${file} has a lookbehind, a syntax error before Safari 16.4`);
    }
    // The check of the engine runs on any, to say that it is too old.
    const index = readFileSync(join(siteDir, 'index.html'), 'utf8');
    const check = [...index.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]).find((s) => s.includes('var kelvora'));
    assert.ok(check, 'index.html checks no engine');
    acorn.parse(check, { ecmaVersion: 5 });
  },

  // The results box's live region comes after the box in the reading
  // order, not first in the form, and has a name of its own.
  async liveRegion({ browser, server }) {
    const context = await browser.createBrowserContext();
    const { page } = await open(context, server.url);
    const region = await page.evaluate(() => {
      const log = document.querySelector('#frmMain [role=log]');
      const memo = document.getElementById('Memo1');
      return {
        afterMemo: !!(memo.compareDocumentPosition(log) & Node.DOCUMENT_POSITION_FOLLOWING),
        name: log.getAttribute('aria-label'),
      };
    });
    assert.deepEqual(region, { afterMemo: true, name: 'Eredmények' });
    await context.close();
  },
};

// The ways text enters a box with the keyboard's focus in it or the pointer
// over it, each trusted input: a paste (Ctrl+V), a drop, text inserted as
// by an on-screen keyboard, and an input method's composition.
async function entryWays(page) {
  const cdp = devtools ? await page.createCDPSession() : null;
  const centre = async (id) => {
    const box = await (await page.$(`#${id}`)).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  return {
    async paste(id, text) {
      await page.evaluate((t) => navigator.clipboard.writeText(t), text);
      await page.focus(`#${id}`);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyV', { commands: ['paste'] });
      await page.keyboard.up('Control');
    },
    async drop(id, text) {
      const { x, y } = await centre(id);
      const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
      for (const type of ['dragEnter', 'dragOver', 'drop']) {
        await cdp.send('Input.dispatchDragEvent', { type, x, y, data });
      }
    },
    async insertText(id, text) {
      await page.focus(`#${id}`);
      await cdp.send('Input.insertText', { text });
    },
    // An input method shows the first line while composing, then
    // commits the whole text, which the page cannot refuse.
    async compose(id, text) {
      await page.focus(`#${id}`);
      const first = text.split(/[\r\n\u2028\u2029]/)[0];
      await cdp.send('Input.imeSetComposition', { text: first, selectionStart: first.length, selectionEnd: first.length });
      await cdp.send('Input.insertText', { text });
    },
  };
}

// Loads the site, waits for its service worker, stops the server and
// reloads with the network off.
async function offlineReload(browser, server) {
  const context = await browser.createBrowserContext();
  const { page } = await open(context, server.url);
  await waitForServiceWorker(page);
  await server.close();
  await goOffline(page);

  const responses = [];
  const failures = [];
  page.on('response', (response) => responses.push(response));
  page.on('requestfailed', (request) => failures.push(request.url()));
  const reload = await page.reload({ waitUntil: 'load' });
  assert.ok(fromWorker(reload), 'the reloaded page did not come from the service worker');
  await waitForForm(page);
  await page.type('#edtnev', 'Zorp Quell');
  await page.type('#edtszul', '1990 7 23');
  assert.deepEqual(await calculate(page), [zorpQuell, '1990 (1) 7 (7) 23 (5)  Total: 4']);
  assert.deepEqual(failures, [], 'requests failed offline');
  for (const response of responses) {
    assert.ok(fromWorker(response), `${response.url()} did not come from the service worker`);
  }
  assert.ok(responses.some((r) => r.url().endsWith('.wasm')), 'the reload fetched no .wasm');

  const second = await context.newPage();
  forwardConsole(second, 'new tab');
  await goOffline(second);
  const start = await second.goto(server.url, { waitUntil: 'load' });
  assert.ok(fromWorker(start), 'a new tab could not open the site offline');
  await waitForForm(second);
  await second.type('#edtnev', 'Zorp Quell');
  assert.equal((await calculate(second))[0], zorpQuell);

  // An address inside the site that it does not have opens the site.
  const third = await context.newPage();
  forwardConsole(third, 'unknown address');
  await goOffline(third);
  const unknown = await third.goto(`${server.url}no/such/page?x=1`, { waitUntil: 'load' }).catch((error) => error);
  assert.ok(!(unknown instanceof Error), `an unknown address offline: ${unknown.message}`);
  assert.ok(fromWorker(unknown), 'an unknown address offline did not come from the service worker');
  await waitForForm(third);
  await third.type('#edtnev', 'Zorp Quell');
  assert.equal((await calculate(third))[0], zorpQuell);
  await context.close();
}

// Serves dir with scripts/serve-web on a free port.
async function serveWeb(dir) {
  const script = fileURLToPath(new URL('../../scripts/serve-web', import.meta.url));
  const child = spawn(script, ['0', dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (found) {
        resolve(found[0]);
      }
    });
    child.on('exit', (code) => reject(new Error(`serve-web ended with ${code}: ${out}`)));
  });
  return {
    url,
    async close() {
      const ended = new Promise((resolve) => child.once('exit', resolve));
      child.kill();
      await ended;
    },
  };
}

// Writes dir/sw.js as the build does.
function stampServiceWorker(dir, version) {
  const here = fileURLToPath(new URL('..', import.meta.url));
  const result = spawnSync(process.env.CMAKE_COMMAND ?? 'cmake', [
    `-DSITE_DIR=${dir}`, `-DTEMPLATE=${join(here, 'sw.js.in')}`, `-DVERSION=${version}`, '-P', join(here, 'StampServiceWorker.cmake'),
  ], { stdio: 'inherit' });
  assert.equal(result.status, 0, 'StampServiceWorker.cmake failed');
}

const [name, siteDir] = process.argv.slice(2);
if (!cases[name] || !siteDir) {
  console.error(`usage: node site-test.mjs {${Object.keys(cases).join(',')}} SITE-DIR`);
  process.exit(2);
}
const server = await serve(siteDir);
const chromium = await launch();
let status = 0;
try {
  await cases[name]({ browser: chromium.browser, server, url: server.url, siteDir });
  console.log(`${name}: passed`);
} catch (error) {
  console.error(`${name}: FAILED\n${error.stack}`);
  status = 1;
} finally {
  await chromium.close();
  await server.close().catch(() => {});
}
process.exit(status);
