// The page in headless Chromium: it loads and draws what the native program draws, plays at a
// measured frame time, and a reload keeps the gold the game saved.
// Usage: node browser.mjs WEB_FOLDER NATIVE_SHOWCASE_PNG OUT_FOLDER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../../tools/web-serve.mjs';
import { cellDistance, decodePng } from './png.mjs';

const [webFolder, nativeShot, out] = process.argv.slice(2);
// playwright-core is installed beside the build, not in the source tree.
const { chromium } = createRequire(resolve(out) + '/')('playwright-core');
const chromiumPath = process.env.REEF_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

const server = await serve(webFolder);
const base = `http://127.0.0.1:${server.address().port}/reefstrike.html`;
const profile = mkdtempSync(join(tmpdir(), 'reef-chromium-'));
const root = process.getuid?.() === 0;
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: false, // the flag below asks for the headless mode that draws WebGL
  chromiumSandbox: !root, // Chromium refuses its sandbox to root
  viewport: { width: 1280, height: 720 },
  args: ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = context.pages()[0] || (await context.newPage());
const lines = [];
page.on('console', (m) => lines.push(m.text()));
page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));

let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
};
const waitFor = async (test, seconds) => {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await new Promise((r) => setTimeout(r, 100)))
    if (await test()) return true;
  return false;
};
const started = () => lines.some((l) => l.includes('started in scene'));
const frames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
const open = async (scene) => {
  lines.length = 0;
  const start = Date.now();
  await page.goto(`${base}?args=--scene%20${scene}`);
  const ok = await waitFor(started, 60);
  if (ok) await frames();
  return ok ? Date.now() - start : null;
};

try {
  const firstFrameMs = await open('Showcase');
  check(firstFrameMs !== null, `the page loads and starts the showcase (first frame after ${firstFrameMs} ms)`);
  await page.waitForTimeout(2000);
  const shot = join(out, 'showcase.png');
  await page.screenshot({ path: shot });
  const distance = cellDistance(decodePng(readFileSync(shot)), decodePng(readFileSync(nativeShot)));
  check(distance < 40, `the page's picture is close to the native one (mean cell distance ${distance.toFixed(1)} of 255)`);

  check((await open('LevelSample')) !== null, 'the level starts in the page');
  await page.waitForTimeout(1000);
  const deltas = await page.evaluate(() => new Promise((done) => {
    const times = [];
    const tick = (t) => (times.push(t), times.length < 121 ? requestAnimationFrame(tick) : done(times.slice(1).map((x, i) => x - times[i])));
    requestAnimationFrame(tick);
  }));
  deltas.sort((a, b) => a - b);
  console.log(`     level frame median at 1280x720: ${deltas[deltas.length >> 1].toFixed(1)} ms`);
  await page.screenshot({ path: join(out, 'level.png') });

  // The progress sample awards the same gold on each visit; a kept save doubles it.
  const gold = async () => {
    const bytes = await page.evaluate(() =>
      Module.reefSyncing || !FS.analyzePath('/save/prefs.sqlite3').exists ? null : Array.from(FS.readFile('/save/prefs.sqlite3')));
    if (!bytes) return 0;
    const file = join(profile, 'prefs-copy.sqlite3');
    writeFileSync(file, Buffer.from(bytes));
    return Number(execFileSync('sqlite3', [file, "SELECT value FROM prefs WHERE key = 'Gold'"], { encoding: 'utf8' }).trim() || 0);
  };
  await open('ProgressSample');
  let first = 0;
  await waitFor(async () => (first = await gold()) > 0, 20);
  check(first > 0, `the game saves gold in the page (${first})`);
  await page.reload();
  let second = 0;
  await waitFor(async () => (second = await gold()) === 2 * first, 20);
  check(first > 0 && second === 2 * first, `a reload keeps the gold (${first} then ${second})`);
} finally {
  const errors = lines.filter((l) => /\berror\b|page error/i.test(l));
  if (errors.length) console.log(errors.slice(0, 10).join('\n'));
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
