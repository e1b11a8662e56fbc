// Headless Chromium for the browser tests and the frame-rate benchmark: the page served from the
// build, opened in a phone-sized portrait window with touch, and its read-only state hook read.
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { servePage } from "../../scripts/web-server.mjs";

export const repository = fileURLToPath(new URL("../../", import.meta.url));
export const pageFolder = process.env.VELMORA_PAGE_DIR ?? `${repository}build/web/app/web`;

// A phone held upright: CSS pixels and their device pixel ratio.
export const phone = { width: 360, height: 720, pixelRatio: 2 };

// The Chromium to drive: VELMORA_CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {
      // Not this one.
    }
  }
  throw new Error("no Chromium found: install it (bash scripts/setup.sh) or set VELMORA_CHROMIUM");
}

// Chromium without a GPU draws WebGL 2 with its software renderer, SwiftShader. It makes no
// connections of its own: this machine's network is closed. `uncapped` lets frames come as fast as
// they are drawn, rather than at the display's 60 a second.
export async function launchBrowser({ uncapped = false } = {}) {
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
  ];
  if (uncapped) args.push("--disable-gpu-vsync", "--disable-frame-rate-limit");
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// The page served from `pageFolder`, for as long as the caller keeps it.
export function servePageFolder() {
  return servePage(pageFolder);
}

// A fresh phone (its own empty storage) with the page at `url` open, on a `screen` of CSS pixels and
// a pixel ratio; the page's errors are kept in `page.errors`.
export async function openOnPhone(browser, url, screen = phone) {
  const context = await browser.newContext({
    viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.pixelRatio,
    isMobile: true,
    hasTouch: true,
  });
  // As on a phone, sound stays off until the page resumes it from a touch's handler (headless
  // Chromium would otherwise start it at once).
  await context.addInitScript(() => {
    const Native = window.AudioContext;
    window.AudioContext = class extends Native {
      constructor(options) {
        super(options);
        this.suspend();
      }
    };
  });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
  });
  page.on("response", (response) => {
    if (response.status() >= 400) page.errors.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(url);
  return page;
}

// What the page's state hook says now; null before the game has started.
export function gameState(page) {
  return page.evaluate(() => (window.velmora ? window.velmora.state() : null));
}

// Waits until `predicate` holds for the state, then returns that state.
export async function waitForState(page, predicate, { timeout = 60000, what = "the game" } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const state = await gameState(page);
    if (state && predicate(state)) return state;
    if (Date.now() > deadline)
      throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}; errors: ${page.errors}`);
    await page.waitForTimeout(20);
  }
}

export function waitForScene(page, scene, options = {}) {
  return waitForState(page, (state) => state.scene === scene, { what: `scene ${scene}`, ...options });
}

// Waits until the game's clock has run `seconds` further: the page runs faster than real time with
// its speed option, and slower on a machine too busy to draw every frame in time.
export async function waitGameSeconds(page, seconds, options = {}) {
  const start = (await gameState(page)).gameSeconds;
  return waitForState(page, (state) => state.gameSeconds >= start + seconds, {
    what: `${seconds} s of play`,
    ...options,
  });
}

// Waits until the active level has played `seconds` since it loaded.
export function waitLevelSeconds(page, level, seconds, options = {}) {
  return waitForState(page, (state) => state.scene === level && state.levelSeconds >= seconds, {
    what: `${seconds} s of ${level}`,
    ...options,
  });
}
