// The browser build's figures (make web first; run from the repository):
//   node bench/web_figures.mjs
// - the download before the main menu takes a tap: the page, the game and
//   its first data file, gzipped as served;
// - seconds from opening the page to the first tap the menu takes, on
//   loopback and throttled to 20 Mbit/s (DevTools network emulation);
// - a pour frame's time: the browser's frames (each animation-frame callback
//   timed in the page) while the tutorial pumps and pours, against the
//   native game's in a timed headless run that draws every frame.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import {
  ROOT,
  SITE,
  TAP_TO_START,
  nativeGame,
  openPhone,
  pause,
  serveSite,
  tap,
  touchHold,
} from "../tests/web/harness.mjs";

const FIRST_DOWNLOAD = ["index.html", "brimble.js", "brimble.wasm", "brimble-data.js", "brimble-data.data"];
const HOLD = 3.63;
const POUR = 6;
const MB = 1e6;

const work = mkdtempSync(join(tmpdir(), "brimble-figures-"));

const gzipped = FIRST_DOWNLOAD.map((name) => gzipSync(readFileSync(join(SITE, name)), { level: 9 }).length);
console.log(`first download (gzip): ${(gzipped.reduce((a, b) => a + b) / MB).toFixed(2)} MB`);
for (const [i, name] of FIRST_DOWNLOAD.entries()) console.log(`  ${name}: ${(gzipped[i] / MB).toFixed(2)} MB`);

const site = await serveSite();

async function menuTakesTap(throttle) {
  const phone = await openPhone();
  try {
    if (throttle) {
      await phone.cdp.send("Network.enable");
      await phone.cdp.send("Network.emulateNetworkConditions", {
        offline: false,
        latency: 20,
        downloadThroughput: (20e6 / 8),
        uploadThroughput: (5e6 / 8),
      });
    }
    // Taps "Tap to start" every 100 ms from the start; the game logs the
    // level it starts when the menu takes one.
    let started = false;
    phone.page.on("console", (message) => (started ||= message.text().startsWith("Brimble Init")));
    const opened = Date.now();
    await phone.page.goto(site.url + "index.html?args=--verbose");
    let lastTap = opened;
    while (!started) {
      if (Date.now() - opened > 120_000) throw new Error("the menu took no tap");
      lastTap = Date.now();
      await tap(phone, TAP_TO_START.x + TAP_TO_START.w / 2, TAP_TO_START.y + TAP_TO_START.h / 2);
      await pause(0.1);
    }
    return (lastTap - opened) / 1000;
  } finally {
    await phone.close();
  }
}
console.log(`menu takes a tap, loopback: ${(await menuTakesTap(false)).toFixed(1)} s`);
console.log(`menu takes a tap, 20 Mbit/s: ${(await menuTakesTap(true)).toFixed(1)} s`);

// Browser: every animation-frame callback (the game's frame) timed in the page.
async function browserPourFrame() {
  const phone = await openPhone();
  try {
    await phone.page.addInitScript(() => {
      window.frameMilliseconds = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) =>
        request((time) => {
          const start = performance.now();
          callback(time);
          if (window.timingFrames) window.frameMilliseconds.push(performance.now() - start);
        });
    });
    await phone.page.goto(site.url + "index.html?level=1:1");
    await pause(6);
    await phone.page.evaluate(() => (window.timingFrames = true));
    await touchHold(phone, 0.5, 0.5, HOLD);
    await pause(POUR);
    const frames = (await phone.page.evaluate(() => window.frameMilliseconds)).sort((a, b) => a - b);
    return {
      median: frames[Math.floor(frames.length / 2)],
      worst: frames[frames.length - 1],
      perSecond: frames.length / (HOLD + POUR),
    };
  } finally {
    await phone.close();
  }
}

// Native: the same pump and pour in a timed headless run that draws every
// frame (llvmpipe, on this thread), less a run that only starts the level,
// over the frames between them; and the logic alone from bench_pour_frame.
function nativeRun(lines, flags) {
  const script = join(work, "pour.txt");
  writeFileSync(script, lines.join("\n") + "\n");
  const start = process.hrtime.bigint();
  const run = spawnSync(
    nativeGame(),
    ["--headless", ...flags, "--data-dir", join(work, "native"), "--level", "1:1", "--script", script],
    { env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } },
  );
  if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}
const FRAMES_PER_SECOND = 60;
function nativePourFrame(flags) {
  const idle = nativeRun(["wait 0.05"], flags);
  const pour = nativeRun([`hold ${HOLD}`, `wait ${POUR}`], flags);
  return (pour - idle) / ((HOLD + POUR - 0.05) * FRAMES_PER_SECOND);
}

const browser = await browserPourFrame();
console.log(`pour frame, browser (the frame's own work; SwiftShader rasterises after it):`);
console.log(`  median ${browser.median.toFixed(2)} ms, worst ${browser.worst.toFixed(2)} ms, ${browser.perSecond.toFixed(0)} frames/s`);
console.log(`pour frame, native ${nativeGame()} drawn every frame: ${nativePourFrame(["--draw-every-frame"]).toFixed(2)} ms`);
const bench = join(ROOT, "build/release/bench/bench_pour_frame");
if (existsSync(bench)) {
  const run = spawnSync(bench, ["--benchmark_filter=BM_PourFrame"], { encoding: "utf8" });
  const median = run.stdout.match(/_median .*median_ms=([\d.]+)/)?.[1];
  console.log(`pour frame, native logic alone (bench_pour_frame median): ${Number(median).toFixed(3)} ms`);
}

await site.close();
rmSync(work, { recursive: true, force: true });
