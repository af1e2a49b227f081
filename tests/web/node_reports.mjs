// The Node build plays the same frames as the native program and must report the same run
// (its wall-clock times aside). Usage: node node_reports.mjs NATIVE_PROGRAM WEB_JS
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';

const [native, web] = process.argv.slice(2).map((p) => resolve(p));
const scenes = ['Showcase', 'LevelSample', 'HudSample', 'Splash'];
const work = mkdtempSync(join(tmpdir(), 'reef-web-'));
const flags = (data, report, scene) =>
  ['--headless', '--no-render', '--frames', '600', '--scene', scene, '--data-dir', data, '--report', report];

let failed = 0;
for (const scene of scenes) {
  const runs = {};
  for (const [name, command, root] of [['native', [native], ''], ['web', ['node', '--no-experimental-fetch', web], '/host']]) {
    const data = join(work, `${name}-${scene}`);
    const report = join(work, `${name}-${scene}.json`);
    const [program, ...first] = command;
    // The Node build reads its data file from the folder it is started in.
    execFileSync(program, [...first, ...flags(root + data, root + report, scene)], {
      cwd: dirname(web),
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' },
    });
    const run = JSON.parse(readFileSync(report, 'utf8'));
    runs[name] = Object.fromEntries(Object.entries(run).filter(([key]) => !key.endsWith('_ms')));
  }
  const same = JSON.stringify(runs.native) === JSON.stringify(runs.web);
  console.log(`${same ? 'ok  ' : 'FAIL'} ${scene}: ${JSON.stringify(runs.web)}`);
  if (!same) {
    console.log(`     native: ${JSON.stringify(runs.native)}`);
    failed++;
  }
}
rmSync(work, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
