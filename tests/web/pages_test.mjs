// The demos as web pages in headless Chromium: each loads and draws the frame
// the native headless run draws, keys walk the knight, a click plays a sound,
// and no page reports an error.
//   node pages_test.mjs WEB_BUILD NATIVE_BUILD
// WEB_BUILD holds the pages (<demo>/index.html) and node/node_modules with
// playwright-core; NATIVE_BUILD the same demos built natively.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { decodePng, launchChromium, servePages } from './support.mjs';

const [webBuild, nativeBuild] = process.argv.slice(2).map((p) => path.resolve(p));

let browser;
let server;       // as make web-serve serves: cross-origin isolated
let plainServer;  // as most file servers do
const problems = [];  // console errors and uncaught exceptions, of every page
const stalls = [];    // warnings that a page's main thread waited on a lock

before(async () => {
  server = await servePages(webBuild);
  plainServer = await servePages(webBuild, { isolated: false });
  browser = await launchChromium(webBuild);
});

after(async () => {
  await browser?.close();
  server?.close();
  plainServer?.close();
});

async function openDemo(demo, settings = {}, from = server) {
  const page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${demo}: ${m.text()}`);
    if (/blocking on the main thread/i.test(m.text())) stalls.push(`${demo}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`${demo}: ${e}`));
  const query = new URLSearchParams(settings).toString();
  await page.goto(`${from.url}/${demo}/index.html${query ? '?' + query : ''}`);
  return page;
}

// The canvas as RGBA bytes.
function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { width: data.width, height: data.height, rgba: Array.from(data.data) };
  });
}

// The same demo, natively and headless, with the same settings: its capture of tick `tick`.
// The page's screen size, which sizes some demos' windows, is the native run's too.
function nativeCapture(demo, tick, screen) {
  const out = mkdtempSync(path.join(tmpdir(), 'zolt-web-'));
  try {
    const run = spawnSync(path.join(nativeBuild, 'bin', demo), [], {
      cwd: path.join(nativeBuild, 'demos', demo),
      env: {
        ...process.env, ZOLT_VIDEO: 'headless', ZOLT_CLOCK: 'fixed:16', ZOLT_FRAMES: String(tick),
        ZOLT_AUDIO: 'null', ZOLT_CAPTURE: out, ZOLT_CAPTURE_FRAMES: String(tick), ZOLT_SCREEN: screen,
      },
      timeout: 60000,
    });
    assert.equal(run.status, 0, `native ${demo}: ${run.stderr}`);
    return readFileSync(path.join(out, `frame-${String(tick).padStart(6, '0')}.png`));
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

function differingBytes(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) ++count;
  }
  return count;
}

const kTick = 60;
const kSameRun = {
  ZOLT_CLOCK: 'fixed:16', ZOLT_FRAMES: String(kTick), ZOLT_AUDIO: 'null',
  ZOLT_CAPTURE: '/capture', ZOLT_CAPTURE_FRAMES: String(kTick),
};

describe('a page draws what the native program draws', () => {
  // Served cross-origin isolated, the pages draw with threads; served plainly,
  // the one-thread build runs.
  const runs = [
    ...['zones_demo', 'text_demo', 'player_demo'].map((demo) => ({ demo, threads: true })),
    { demo: 'zones_demo', threads: false },
  ];
  for (const { demo, threads } of runs) {
    test(`${demo}${threads ? '' : ' served without cross-origin isolation'}`, async () => {
      const page = await openDemo(demo, kSameRun, threads ? server : plainServer);
      await page.waitForFunction(() => Module.zoltExitCode !== undefined, null, { timeout: 60000 });
      assert.equal(await page.evaluate(() => Module.zoltThreads), threads);
      const screen = await page.evaluate(() => `${window.screen.width}x${window.screen.height}`);
      const native = decodePng(nativeCapture(demo, kTick, screen));
      assert.equal(await page.evaluate(() => Module.zoltExitCode), 0);
      // Its data folder holds the demo's data, not the build's files beside it.
      const listing = await page.evaluate(() => Module.FS.readdir('/game'));
      const strays = listing.filter((name) => /^(CMakeFiles|Makefile|cmake_install\.cmake)$/.test(name));
      assert.deepEqual(strays, [], `${demo}: build files in the page's data`);
      // The frame the renderer drew, as the capture writes it, and what reached
      // the canvas: the native frame's pixels, byte for byte (the PNG files
      // themselves may differ: the page compiles its own PNG writer).
      const file = `/capture/frame-${String(kTick).padStart(6, '0')}.png`;
      const captured = decodePng(
        Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file)));
      const shown = await canvasPixels(page);
      for (const [what, frame] of [['capture', captured], ['canvas', shown]]) {
        assert.equal(frame.width, native.width, `${demo}: the ${what}'s width`);
        assert.equal(frame.height, native.height, `${demo}: the ${what}'s height`);
        assert.equal(differingBytes(frame.rgba, native.rgba), 0,
                     `${demo}: the ${what} of tick ${kTick} differs from the native frame`);
      }
      await page.close();
    });
  }

  // Unpaced, a page with threads draws each frame on its workers while the
  // program makes the next one: a frame captured on the way is still the
  // native one, and the canvas ends on the last frame (zones_demo's tick 32
  // differs from the one before).
  test('zones_demo drawn behind the program', async () => {
    const demo = 'zones_demo', captureTick = 20, lastTick = 32;
    const page = await openDemo(demo, {
      ...kSameRun, ZOLT_VSYNC: 'off', ZOLT_FRAMES: String(lastTick),
      ZOLT_CAPTURE_FRAMES: String(captureTick), ZOLT_TRACE: '/trace.txt',
    });
    await page.waitForFunction(() => Module.zoltExitCode !== undefined, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => Module.zoltExitCode), 0);
    const trace = await page.evaluate(() => Module.FS.readFile('/trace.txt', { encoding: 'utf8' }));
    assert.match(trace, /^renderer cpu behind$/m);
    const screen = await page.evaluate(() => `${window.screen.width}x${window.screen.height}`);
    const file = `/capture/frame-${String(captureTick).padStart(6, '0')}.png`;
    const captured = decodePng(
      Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file)));
    const shown = await canvasPixels(page);
    for (const [what, frame, tick] of [['capture', captured, captureTick], ['canvas', shown, lastTick]]) {
      const native = decodePng(nativeCapture(demo, tick, screen));
      assert.equal(differingBytes(frame.rgba, native.rgba), 0,
                   `${demo}: the ${what} of tick ${tick} differs from the native frame`);
    }
    await page.close();
  });

  // Random balls, seeded by the time: not the same frame, but a drawn one,
  // and by the renderer's workers too, one a further core; the canvas moves on
  // with the balls. Unpaced, most frames wait for the canvas and are passed
  // over for newer ones: those it takes are made whole when it takes them.
  const stressRuns = [
    { demo: 'stress_demo', settings: {} },
    { demo: 'stress_demo_fixed', settings: {} },
    { demo: 'stress_demo_fixed', settings: { ZOLT_VSYNC: 'off' } },
  ];
  for (const { demo, settings } of stressRuns) {
    const name = `${demo}${settings.ZOLT_VSYNC ? ' unpaced' : ''}`;
    test(`${name} draws frames`, async () => {
      const page = await openDemo(demo, settings);
      await page.waitForFunction(() => (Module.zoltFrames || 0) >= 30, null, { timeout: 60000 });
      const [workers, cores] = await page.evaluate(
        () => [Module.PThread.runningWorkers.length, navigator.hardwareConcurrency]);
      assert.equal(workers, cores - 1, `${name}: ${workers} drawing threads besides the page's`);
      const first = await canvasPixels(page);
      const colours = new Set();
      for (let i = 0; i < first.rgba.length; i += 4 * 97) {
        colours.add((first.rgba[i] << 16) | (first.rgba[i + 1] << 8) | first.rgba[i + 2]);
      }
      assert.ok(colours.size > 20, `${name}: ${colours.size} colours on the canvas`);
      const frames = await page.evaluate(() => Module.zoltFrames);
      await page.waitForFunction((n) => Module.zoltFrames >= n, frames + 30, { timeout: 60000 });
      await page.waitForTimeout(100);  // a few display refreshes
      const later = await canvasPixels(page);
      assert.ok(differingBytes(first.rgba, later.rgba) > 0, `${name}: the canvas stays as it was`);
      await page.close();
    });
  }

  test('sound_demo starts without a client area', async () => {
    const page = await openDemo('sound_demo');
    await page.waitForFunction(() => Module.calledRun === true, null, { timeout: 60000 });
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => Module.zoltExitCode), undefined);
    await page.close();
  });

  // On the fixed clock its 45-second wait passes at once and it quits: the
  // engine's teardown at exit releases the device (once an out-of-bounds
  // access in the page, where the device list had been destroyed before it).
  test('sound_demo ends cleanly', async () => {
    const page = await openDemo('sound_demo', { ZOLT_CLOCK: 'fixed:16', ZOLT_AUDIO: 'null' });
    await page.waitForFunction(() => Module.zoltExitCode !== undefined, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => Module.zoltExitCode), 0);
    await page.close();
  });
});

// The first column of the knight's breastplate (steel: blue over green, bright
// red) in the band of rows he walks in, or -1.
function knightColumn(shot) {
  let first = -1;
  for (let y = 300; y < 428; ++y) {
    for (let x = 0; x < Math.min(700, shot.width); ++x) {
      const i = 4 * (y * shot.width + x);
      const [r, g, b] = [shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]];
      if (b > g + 8 && r > 140 && (first < 0 || x < first)) first = x;
    }
  }
  return first;
}

test('D held walks the knight to the right in zones_demo', async () => {
  const page = await openDemo('zones_demo', { ZOLT_AUDIO: 'null' });
  await page.waitForFunction(() => (Module.zoltFrames || 0) >= 10, null, { timeout: 60000 });
  const before = knightColumn(await canvasPixels(page));
  assert.ok(before >= 295 && before <= 364, `the knight starts at column ${before}`);
  await page.keyboard.down('d');
  await page.waitForTimeout(2000);
  await page.keyboard.up('d');
  await page.waitForTimeout(300);
  const moved = knightColumn(await canvasPixels(page)) - before;
  // Two seconds at 90 pixels a second.
  assert.ok(moved >= 120 && moved <= 200, `the knight moved ${moved} pixels, wanted about 180`);
  await page.close();
});

test('a click on play in player_demo reaches Web Audio', async () => {
  const page = await openDemo('player_demo');
  await page.waitForFunction(() => (Module.zoltFrames || 0) >= 10, null, { timeout: 60000 });
  const level = () =>
    page.evaluate(() => {
      const samples = new Float32Array(Module.zoltAnalyser.fftSize);
      Module.zoltAnalyser.getFloatTimeDomainData(samples);
      return samples.reduce((peak, s) => Math.max(peak, Math.abs(s)), 0);
    });
  assert.equal(await level(), 0, 'silent before the click');
  // The first track's play button: client (91..136, 33..78), held for a few
  // frames as a person's click is (the demo reads the button twice a frame).
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + 113, box.y + 55);
  await page.mouse.down();
  await page.waitForTimeout(150);
  await page.mouse.up();
  let peak = 0;
  for (let i = 0; i < 40 && peak < 0.01; ++i) {
    await page.waitForTimeout(100);
    peak = await level();
  }
  assert.ok(peak >= 0.01, `the peak level after the click is ${peak}`);
  await page.close();
});

test('no page reported an error or waited on its main thread', () => {
  assert.deepEqual(problems, []);
  assert.deepEqual(stalls, []);
});
