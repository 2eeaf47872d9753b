// The page as Lighthouse judges it: the four scores (performance,
// accessibility, best practices, SEO) of a first visit on the mobile and the
// desktop preset with its layout shift and blocking time, and every audit
// that does not pass, with what it found.
// Lighthouse is pinned in package-lock.json and drives the system's
// Chromium (ORVELANT_CHROMIUM names another), the site served with gzip on
// the loopback address as `./run web` serves it. The goal is 100 in each
// category on both presets.
//
//   node bench/lighthouse.mjs [RUNS]      (build-web/site/ built, npm ci done; RUNS per preset, 2 by default)
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import { serve } from '../tools/serve-site.mjs';
import { site } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] ?? 2);
const presets = [['mobile', undefined], ['desktop', desktopConfig]];
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];

// A headless Chromium with a fresh profile that Lighthouse reaches on a port
// of its own choosing, which Chromium names on its standard error; without
// its sandbox, as the page tests' Playwright starts it (which also lets it
// run as root).
function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'orvelant-lighthouse-'));
  const chromium = spawn(process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium', [
    '--headless=new', '--no-sandbox', '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run',
    '--no-default-browser-check', '--disable-extensions', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  const ended = new Promise((done) => chromium.once('exit', done));
  const close = async () => {
    chromium.kill();
    await ended;
    rmSync(profile, { recursive: true, force: true });
  };
  return new Promise((resolve, reject) => {
    let said = '';
    chromium.stderr.on('data', (chunk) => {
      said += chunk;
      const port = said.match(/DevTools listening on ws:\/\/[^:]+:(\d+)\//)?.[1];
      if (port) resolve({ port: Number(port), close });
    });
    chromium.on('exit', (code) => reject(new Error(`Chromium ended with ${code}: ${said}`)));
  });
}

// What an audit that does not pass found, in one line; one that has no
// weight in its category's score says so.
function finding(audit, weight) {
  const value = audit.displayValue ? ` (${audit.displayValue})` : '';
  const items = audit.details?.items?.length ? `, ${audit.details.items.length} items` : '';
  return `${audit.id}${value}${items}: ${audit.title}${weight === 0 ? ' [no weight]' : ''}`;
}

// The audits of the four categories that do not pass, with their weight.
function failingAudits(lhr) {
  const weights = new Map(categories.flatMap((name) => lhr.categories[name].auditRefs.map((ref) => [ref.id, ref.weight])));
  return Object.values(lhr.audits)
    .filter((audit) => weights.has(audit.id) && audit.score !== null && audit.score < 1
      && !['informative', 'notApplicable', 'manual'].includes(audit.scoreDisplayMode))
    .map((audit) => [audit, weights.get(audit.id)]);
}

const { server, url } = await serve(site, 0);
try {
  for (const [preset, config] of presets) {
    for (let run = 1; run <= runs; ++run) {
      const chromium = await launchChromium();
      try {
        const { lhr } = await lighthouse(url, { port: chromium.port, output: 'json', logLevel: 'error', onlyCategories: categories }, config);
        const scores = categories.map((name) => `${name} ${Math.round(lhr.categories[name].score * 100)}`).join(', ');
        const shift = lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3);
        const blocking = Math.round(lhr.audits['total-blocking-time'].numericValue);
        console.log(`${preset} run ${run}: ${scores}; layout shift ${shift}, blocking ${blocking} ms`);
        for (const [audit, weight] of failingAudits(lhr)) console.log(`  ${finding(audit, weight)}`);
        if (lhr.runtimeError) console.log(`  runtime error: ${lhr.runtimeError.message}`);
      } finally {
        await chromium.close();
      }
    }
  }
} finally {
  await new Promise((done) => server.close(done));
}
