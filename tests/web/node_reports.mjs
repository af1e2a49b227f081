// The Node build plays the same frames as the native program and must report the same run
// (its times and memory aside). Usage: node node_reports.mjs NATIVE_PROGRAM WEB_JS
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';

const [native, web] = process.argv.slice(2).map((p) => resolve(p));
const runs600 = ['Showcase', 'LevelSample', 'HudSample', 'Splash'].map((scene) => [scene, ['--frames', '600', '--scene', scene]]);
const cases = [...runs600, ['Mission1 level 1, autoplayer', ['--mission', '1', '--level', '1', '--autoplay', '--seed', '1']]];
const work = mkdtempSync(join(tmpdir(), 'reef-web-'));
const flags = (data, report, args) => ['--headless', '--no-render', ...args, '--data-dir', data, '--report', report];
// Times and memory are the machine's, not the run's.
const measured = (key) => /_ms(_|$)/.test(key) || key === 'peak_rss_mb';

let failed = 0;
for (const [scene, args] of cases) {
  const tag = scene.replace(/\W+/g, '-');
  const runs = {};
  for (const [name, command, root] of [['native', [native], ''], ['web', ['node', '--no-experimental-fetch', web], '/host']]) {
    const data = join(work, `${name}-${tag}`);
    const report = join(work, `${name}-${tag}.json`);
    const [program, ...first] = command;
    // The Node build reads its data file from the folder it is started in.
    execFileSync(program, [...first, ...flags(root + data, root + report, args)], {
      cwd: dirname(web),
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' },
    });
    const run = JSON.parse(readFileSync(report, 'utf8'));
    runs[name] = Object.fromEntries(Object.entries(run).filter(([key]) => !measured(key)));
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
