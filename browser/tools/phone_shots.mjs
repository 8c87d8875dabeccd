// Opens the browser build in headless chromium at phone sizes, each in a new empty profile
// (nothing cached), and writes a screenshot of each after some seconds of play; prints the
// download size and the time from opening the page to the first frame drawn.
//   node browser/tools/phone_shots.mjs [--site DIR] [--out DIR] [--scene NAME] [--seconds N]
import {mkdirSync, statSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {readFileSync} from 'node:fs';

import {launch} from '../test/cdp.mjs';
import {startServer} from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const options = {site: path.join(root, 'build/web/site'), out: path.join(root, 'build/web/screenshots'),
                 scene: 'Level - 1', seconds: 8};
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error('usage: phone_shots.mjs [--site DIR] [--out DIR] [--scene NAME] [--seconds N]');
    process.exit(64);
  }
  options[key] = key === 'seconds' ? Number(process.argv[i + 1]) : process.argv[i + 1];
}

// Portrait and landscape of a 6.1" phone (390x844 CSS pixels at a pixel ratio of 3).
const PHONES = [
  {width: 390, height: 844, deviceScaleFactor: 3, mobile: true},
  {width: 844, height: 390, deviceScaleFactor: 3, mobile: true},
];

mkdirSync(options.out, {recursive: true});
for (const f of ['riftguard.js', 'riftguard.wasm', 'riftguard.data']) {
  const bytes = readFileSync(path.join(options.site, f));
  console.log(`${f.padEnd(16)} ${(statSync(path.join(options.site, f)).size / 1024).toFixed(0).padStart(6)} KiB, ` +
              `${(gzipSync(bytes).length / 1024).toFixed(0).padStart(6)} KiB gzipped`);
}
const server = await startServer({root: options.site});
const url = `http://127.0.0.1:${server.address().port}/?scene=${encodeURIComponent(options.scene)}`;
try {
  for (const phone of PHONES) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.send('Emulation.setDeviceMetricsOverride', phone);
      await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
      await page.goto(url);
      const firstFrame = await page.waitFor('window.riftguardFirstFrameMs', {what: 'the first frame'});
      await new Promise((r) => setTimeout(r, options.seconds * 1000));
      const file = path.join(options.out, `${options.scene.replace(/[^A-Za-z0-9]+/g, '_')}_${phone.width}x${phone.height}.png`);
      writeFileSync(file, await page.screenshot());
      console.log(`${phone.width}x${phone.height}: first frame ${firstFrame.toFixed(0)} ms after opening; ${file}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
