#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Lighthouse's performance, accessibility and best-practices scores of the
// site, as a desktop and as a phone, offline: the site is served on
// 127.0.0.1 and Chromium is the same as the tests'.
//
//   node bench/web/lighthouse.mjs [SITE-DIR] [REPORT-DIR]   (build/web/site)
//
// Each form factor gets a browser of its own with an empty profile, so the
// first visit is measured, without a service worker or cache. REPORT-DIR,
// when given, receives the full HTML reports. Prints the scores and every
// audit that cost points; exits 1 when a score is below the goal of 0.95.

import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { launch, serve } from '../../site/tests/browser.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const siteDir = process.argv[2] ?? join(here, '../../build/web/site');
const reportDir = process.argv[3];
const categories = ['performance', 'accessibility', 'best-practices'];
const goal = 0.95;

const server = await serve(siteDir);
let failed = false;
try {
  for (const [formFactor, config] of [['desktop', desktopConfig], ['mobile', undefined]]) {
    const chromium = await launch();
    try {
      const page = await chromium.browser.newPage();
      const result = await lighthouse(server.url, {
        onlyCategories: categories,
        output: 'html',
        logLevel: 'error',
      }, config, page);
      const { lhr } = result;
      if (lhr.runtimeError) {
        throw new Error(`${formFactor}: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
      }
      const scores = categories.map((id) => `${id} ${lhr.categories[id].score.toFixed(2)}`);
      console.log(`${formFactor} (Lighthouse ${lhr.lighthouseVersion}, ${lhr.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0]}): ${scores.join(', ')}`);
      for (const id of categories) {
        const category = lhr.categories[id];
        failed ||= category.score < goal;
        for (const ref of category.auditRefs) {
          const audit = lhr.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
            console.log(`  ${id}: ${audit.id} ${audit.score} ${audit.displayValue ?? ''}`);
          }
        }
      }
      for (const metric of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index']) {
        console.log(`  ${metric}: ${lhr.audits[metric].displayValue}`);
      }
      if (reportDir) {
        mkdirSync(reportDir, { recursive: true });
        writeFileSync(join(reportDir, `lighthouse-${formFactor}.html`), result.report);
      }
    } finally {
      await chromium.close();
    }
  }
} finally {
  await server.close();
}
console.log(failed ? `a score is below ${goal}` : `every score is at least ${goal}`);
process.exitCode = failed ? 1 : 0;
