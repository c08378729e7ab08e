// Frames a second of each demo as a page in headless Chromium beside the same
// demo built natively and run headless, in the same run, and the pages' sizes.
// It measures and prints; it asserts nothing.
//   [ROUNDS=3] [DEMOS=a,b] node measure.mjs WEB_BUILD NATIVE_BUILD
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchChromium, servePages } from './support.mjs';

const [webBuild, nativeBuild] = process.argv.slice(2).map((p) => path.resolve(p));
const kSeconds = 5;
// stress_demo_fixed at 2 000 balls: 200, and nine presses of the space bar.
const kPresses = { stress_demo_fixed: 9 };

// Native headless on the real clock: the time of 700 ticks less that of 100,
// so start-up and the presses are left out.
function nativeFps(demo) {
  const presses = kPresses[demo] || 0;
  const script = path.join(tmpdir(), `zolt-measure-${demo}.txt`);
  const lines = [];
  for (let i = 0; i < presses; ++i) lines.push(`${2 + 4 * i} key down 57`, `${4 + 4 * i} key up 57`);
  writeFileSync(script, lines.join('\n') + '\n');
  const seconds = (frames) => {
    const start = process.hrtime.bigint();
    const run = spawnSync(path.join(nativeBuild, 'bin', demo), [], {
      cwd: path.join(nativeBuild, 'demos', demo),
      env: {
        ...process.env, ZOLT_VIDEO: 'headless', ZOLT_AUDIO: 'null', ZOLT_FRAMES: String(frames),
        ZOLT_INPUT: script, ZOLT_LOG: 'off',
      },
    });
    if (run.status !== 0) throw new Error(`native ${demo}: ${run.stderr}`);
    return Number(process.hrtime.bigint() - start) / 1e9;
  };
  return 600 / (seconds(700) - seconds(100));
}

async function pageFps(browser, url, demo, vsync) {
  const page = await browser.newPage();
  await page.goto(`${url}/${demo}/index.html?ZOLT_AUDIO=null&ZOLT_VSYNC=${vsync}`);
  await page.waitForFunction(() => (Module.zoltFrames || 0) >= 5, null, { timeout: 60000 });
  for (let i = 0; i < (kPresses[demo] || 0); ++i) {
    await page.keyboard.down('Space');
    await page.waitForTimeout(60);
    await page.keyboard.up('Space');
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(1000);
  const before = await page.evaluate(() => Module.zoltFrames);
  await page.waitForTimeout(kSeconds * 1000);
  const after = await page.evaluate(() => Module.zoltFrames);
  await page.close();
  return (after - before) / kSeconds;
}

// The machine's speed drifts from minute to minute, so the threaded page and
// native headless, whose ratio is the figure that matters, are measured in
// turn ROUNDS times (3 unless given) and their medians compared.
const kRounds = Number(process.env.ROUNDS || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// DEMOS=a,b measures only those.
const demos = (process.env.DEMOS || 'zones_demo,text_demo,player_demo,stress_demo,stress_demo_fixed')
  .split(',');
const server = await servePages(webBuild);                         // threads
const plainServer = await servePages(webBuild, { isolated: false });  // one thread
const browser = await launchChromium(webBuild);
console.log('frames a second; the pages on the display\'s rate (vsync) and as fast as they go');
console.log(`threads and native: medians of ${kRounds} rounds, measured in turn; each round's ratio after`);
console.log('demo                 vsync   threads  one thread    native   threads/native');
for (const demo of demos) {
  const onDisplay = await pageFps(browser, server.url, demo, 'on');
  const single = await pageFps(browser, plainServer.url, demo, 'off');
  const free = [], native = [];
  for (let round = 0; round < kRounds; ++round) {
    free.push(await pageFps(browser, server.url, demo, 'off'));
    native.push(nativeFps(demo));
  }
  const name = demo + (kPresses[demo] ? ' (2000)' : '');
  const rounds = free.map((f, i) => `${(f / native[i] * 100).toFixed(0)}`).join(' ');
  console.log(`${name.padEnd(18)} ${[onDisplay, median(free), single, median(native)].map((f) => f.toFixed(1).padStart(9)).join(' ')}` +
              ` ${(median(free) / median(native) * 100).toFixed(0).padStart(14)} %   (${rounds})`);
}
await browser.close();
server.close();
plainServer.close();

console.log('\ndemo               wasm (gzip)          js (gzip)          data (gzip)');
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
for (const demo of [...demos, 'sound_demo']) {
  const sizes = ['index.wasm', 'index.js', 'index.data'].map((file) => {
    const bytes = readFileSync(path.join(webBuild, demo, file));
    return `${kb(bytes.length)} (${kb(gzipSync(bytes, { level: 9 }).length)})`.padEnd(20);
  });
  console.log(`${demo.padEnd(18)} ${sizes.join(' ')}`);
}
