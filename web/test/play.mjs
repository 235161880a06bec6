// Plays the web build in the system's Chromium, headless, the way a phone's browser would load it:
//   1. row 0 played to its success panel by a console script from the URL, on a fresh save;
//   2. a screenshot of the level, checked for a drawn world (not one flat colour);
//   3. a reload that finds the saved progress (IndexedDB) with a second script;
//   4. a plain start: time to the first frame, and the level's frame rate.
// Usage: node play.mjs BUILD_DIR [OUT_DIR]   (scripts/web --test runs it)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const build = process.argv[2];
const outDir = process.argv[3] || build;
if (!build) {
  console.error('usage: node play.mjs BUILD_DIR [OUT_DIR]');
  process.exit(2);
}

function findChromium() {
  if (process.env.AQ_CHROMIUM) return process.env.AQ_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no Chromium on PATH (set AQ_CHROMIUM)');
}

async function serve(dir) {
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '0'], {
    cwd: dir, stdio: ['ignore', 'pipe', 'pipe'],
  });
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the web server did not start')), 10000);
    const look = (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    };
    server.stdout.on('data', look);
    server.stderr.on('data', look);
  });
  return { server, base: `http://127.0.0.1:${port}/` };
}

const failures = [];
let passed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) ++passed; else failures.push(what);
}

// Runs one page load until its console script ends; returns its exit code and output.
async function runScript(page, url, timeoutMs) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.aq && window.aq.exitCode !== null, null,
    { timeout: timeoutMs, polling: 250 });
  const result = await page.evaluate(() => ({ code: window.aq.exitCode, log: window.aq.log.join('\n') }));
  result.seconds = (Date.now() - started) / 1000;
  return result;
}

// Distinct colours and their spread in a PNG, measured by the page's own 2D canvas.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    return { width: c.width, height: c.height, colours: colours.size };
  }, png.toString('base64'));
}

const profile = mkdtempSync(join(tmpdir(), 'aq-chromium-'));
const { server, base } = await serve(build);
const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--autoplay-policy=no-user-gesture-required'];
// Chromium will not start as root without this; a player's browser never runs as root.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(), args, viewport: { width: 1280, height: 720 },
});
try {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));

  const gl = await page.evaluate(() => {
    const c = document.createElement('canvas');
    const g = c.getContext('webgl2');
    return g ? g.getParameter(g.VERSION) : null;
  });
  check(gl !== null, `the browser gives WebGL 2 (${gl})`);

  const row0 = await runScript(page, `${base}?fresh&seed=7&script=scenarios/quest_row0.aqs`, 600000);
  check(row0.code === 0, `row 0 played to its success panel by its script (exit ${row0.code}, ${row0.seconds.toFixed(1)} s)`);
  if (row0.code !== 0) console.log(row0.log);
  await page.waitForFunction(() => window.aq.synced, null, { timeout: 30000 });
  await page.waitForTimeout(500);
  const shot = await page.screenshot({ path: join(outDir, 'web-level.png') });
  const stats = await pictureStats(page, shot);
  check(stats.colours > 40, `the level is drawn by WebGL 2 (${stats.colours} colours in ${stats.width}x${stats.height}, web-level.png)`);

  const saved = await runScript(page, `${base}?script=scenarios/web_saved.aqs`, 120000);
  check(saved.code === 0, `a reload keeps the saved progress (exit ${saved.code})`);
  if (saved.code !== 0) console.log(saved.log);

  // A plain start, as a player opens the link: time to the first frame, then the level's pace.
  const t0 = Date.now();
  await page.goto(`${base}?script=scenarios/web_level.aqs`);
  await page.waitForFunction(() => window.aq.exitCode !== null, null, { timeout: 120000 });
  const firstFrameMs = await page.evaluate(() => window.aq.firstFrameMs);
  const before = await page.evaluate(() => window.aq.frames);
  await page.waitForTimeout(5000);
  const after = await page.evaluate(() => window.aq.frames);
  const fps = (after - before) / 5;
  console.log(`measured: first frame ${firstFrameMs === null ? 'never' : Math.round(firstFrameMs) + ' ms'} after navigation ` +
    `(load ${Date.now() - t0} ms in all), level at ${fps.toFixed(1)} fps in headless Chromium (software WebGL)`);
  check(fps > 0, 'the level keeps drawing after its script');
  writeFileSync(join(outDir, 'web-measured.json'), JSON.stringify({ firstFrameMs, fps }) + '\n');
} finally {
  await context.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`web: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
