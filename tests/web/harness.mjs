// Plays the browser build as a phone would: a static server on loopback for
// build/web/bin, Debian's chromium emulating a phone with touch, touches
// through the DevTools protocol, and pictures compared with the native
// headless game's.
import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

export const ROOT = resolve(import.meta.dirname, "../..");
export const SITE = process.env.BRIMBLE_WEB_DIR ?? join(ROOT, "build/web/bin");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves the site gzipped, as a web server would, and counts the bytes sent.
export async function serveSite() {
  const packed = new Map();
  const sent = new Map();
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    const file = join(SITE, path === "/" ? "index.html" : path);
    if (!file.startsWith(SITE) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    if (!packed.has(file)) packed.set(file, gzipSync(readFileSync(file), { level: 9 }));
    const body = packed.get(file);
    response.writeHead(200, {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
      "Content-Encoding": "gzip",
      "Cache-Control": "no-store",
    });
    response.end(body);
    sent.set(path, (sent.get(path) ?? 0) + body.length);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((done) => server.close(done)),
  };
}

function chromiumOnPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// A phone in portrait (390x844 CSS pixels at 2x) with touch, in a profile of
// its own, so that its IndexedDB lives exactly as long as this browser.
export async function openPhone() {
  const profile = mkdtempSync(join(tmpdir(), "brimble-web-"));
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    args,
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  const cdp = await context.newCDPSession(page);
  return {
    context,
    page,
    cdp,
    problems,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}


// A point of the canvas, as fractions of its width and height.
async function canvasPoint(phone, fx, fy) {
  const box = await phone.page.locator("#canvas").boundingBox();
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

export async function touchHold(phone, fx, fy, seconds) {
  const point = await canvasPoint(phone, fx, fy);
  await phone.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await pause(seconds);
  await phone.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

export const tap = (phone, fx, fy) => touchHold(phone, fx, fy, 0.05);

export async function canvasPicture(phone) {
  return phone.page.locator("#canvas").screenshot();
}

// Mean difference per channel (0-255) below which two pictures show the
// same thing: the browser's frames fall a little apart from the headless
// game's fixed ones, and its pictures are scaled.
export const SAME_PICTURE = 8;
// "Tap to start" on the main menu, in fractions of the canvas.
export const TAP_TO_START = { x: 0.25, y: 0.715, w: 0.5, h: 0.055 };

export const pause = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

// Polls the canvas until its region shows what the reference does; returns
// the last picture and its difference.
export async function waitForPicture(phone, reference, region, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const picture = await canvasPicture(phone);
    const difference = await pictureDifference(picture, reference, region);
    if (difference < SAME_PICTURE || Date.now() > until) return { picture, difference };
    await pause(0.25);
  }
}

// Opens the page, waits for the main menu, then taps "Tap to start" until
// a tap is taken. Returns the seconds from opening the page to that tap.
export async function startFromMenu(phone, url, menu) {
  const opened = Date.now();
  await phone.page.goto(url);
  const { difference } = await waitForPicture(phone, menu, TAP_TO_START, 120);
  if (difference >= SAME_PICTURE) throw new Error("the main menu never appeared");
  for (let tries = 0; tries < 40; ++tries) {
    const tapped = Date.now();
    await tap(phone, TAP_TO_START.x + TAP_TO_START.w / 2, TAP_TO_START.y + TAP_TO_START.h / 2);
    await pause(0.25);
    if ((await pictureDifference(await canvasPicture(phone), menu, TAP_TO_START)) >= SAME_PICTURE) {
      return (tapped - opened) / 1000;
    }
  }
  throw new Error("the main menu took no tap");
}

// Waits until the game has written its data folder to IndexedDB.
export async function dataFolderSynced(phone) {
  await phone.page.waitForFunction(() => {
    const sync = window.Module?.dataSync;
    return sync && sync.done > 0 && !sync.running && !sync.again;
  });
}

// Pictures are compared in a page of their own: decoded by the browser,
// scaled to one size, as the mean difference per channel (0-255) inside a
// region given in fractions of the picture.
let comparer;
export async function pictureDifference(a, b, region = { x: 0, y: 0, w: 1, h: 1 }) {
  comparer ??= await (async () => {
    const browser = await chromium.launch({
      executablePath: chromiumOnPath(),
      args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
    });
    return { browser, page: await browser.newPage() };
  })();
  return comparer.page.evaluate(
    async ({ a, b, region }) => {
      const W = 360;
      const H = 640;
      async function pixels(base64) {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const canvas = new OffscreenCanvas(W, H);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0, W, H);
        return context.getImageData(0, 0, W, H).data;
      }
      const [pa, pb] = [await pixels(a), await pixels(b)];
      let sum = 0;
      let count = 0;
      for (let y = Math.floor(region.y * H); y < Math.ceil((region.y + region.h) * H); ++y) {
        for (let x = Math.floor(region.x * W); x < Math.ceil((region.x + region.w) * W); ++x) {
          for (let c = 0; c < 3; ++c) sum += Math.abs(pa[(y * W + x) * 4 + c] - pb[(y * W + x) * 4 + c]);
          count += 3;
        }
      }
      return sum / count;
    },
    { a: a.toString("base64"), b: b.toString("base64"), region },
  );
}

export async function closeComparer() {
  await comparer?.browser.close();
  comparer = undefined;
}

// The native game, headless, for reference pictures: BRIMBLE_NATIVE or the
// release or dev build's executable.
export function nativeGame() {
  const candidates = [process.env.BRIMBLE_NATIVE, "build/release/bin/brimble", "build/dev/bin/brimble"];
  const found = candidates.filter(Boolean).map((path) => resolve(ROOT, path)).find(existsSync);
  if (!found) throw new Error("no native brimble to draw reference pictures (set BRIMBLE_NATIVE)");
  return found;
}

// Runs the native game headless on a script; returns its screenshots by name.
export function nativePictures(dataDir, lines, flags = []) {
  const work = mkdtempSync(join(tmpdir(), "brimble-native-"));
  const script = lines.map((line) => line.replace(/^screenshot (\S+)$/, (_, name) => `screenshot ${join(work, name)}`));
  const scriptFile = join(work, "script.txt");
  writeFileSync(scriptFile, script.join("\n") + "\n");
  const run = spawnSync(nativeGame(), ["--headless", "--data-dir", dataDir, "--script", scriptFile, ...flags], {
    encoding: "utf8",
    env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" },
  });
  if (run.status !== 0) throw new Error(`native run failed (${run.status}): ${run.stderr}`);
  const pictures = {};
  for (const line of lines) {
    const name = line.match(/^screenshot (\S+)$/)?.[1];
    if (name) pictures[name] = readFileSync(join(work, name));
  }
  rmSync(work, { recursive: true, force: true });
  return pictures;
}
