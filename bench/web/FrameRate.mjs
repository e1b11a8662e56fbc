// Frames per second of the page on level 1 in headless Chromium with its software renderer
// (SwiftShader), frames uncapped, on a 720 x 1280 canvas at pixel ratio 1: the window front end's
// size in its benchmark (WindowFrameBench), so the two can be read side by side. Each run is a fresh
// page, measured over 5 seconds once the level's intro is over.
//   node bench/web/FrameRate.mjs [RUNS]      (bash scripts/web.sh bench builds the page first)
import {
  gameState,
  launchBrowser,
  openOnPhone,
  servePageFolder,
  waitLevelSeconds,
} from "../../tests/web/browser.mjs";

const screen = { width: 720, height: 1280, pixelRatio: 1 };
const measuredMs = 5000;
const runs = Number(process.argv[2] ?? 3);

const server = await servePageFolder();
const browser = await launchBrowser({ uncapped: true });
try {
  const rates = [];
  for (let run = 0; run < runs; ++run) {
    const page = await openOnPhone(browser, server.url, screen);
    await waitLevelSeconds(page, "Level1", 3.5);
    const first = await gameState(page);
    const start = Date.now();
    await page.waitForTimeout(measuredMs);
    const last = await gameState(page);
    const rate = ((last.framesShown - first.framesShown) * 1000) / (Date.now() - start);
    rates.push(rate);
    console.log(`run ${run + 1}: ${rate.toFixed(1)} frames/s (${(1000 / rate).toFixed(2)} ms a frame), ` +
      `drawable ${last.canvas.drawableWidth} x ${last.canvas.drawableHeight}, scene ${last.scene}`);
    if (page.errors.length) console.log(`page errors: ${page.errors.join("; ")}`);
    await page.context().close();
  }
  rates.sort((a, b) => a - b);
  const median = rates[Math.floor(rates.length / 2)];
  console.log(`level 1, median of ${runs}: ${median.toFixed(1)} frames/s (${(1000 / median).toFixed(2)} ms a frame)`);
} finally {
  await browser.close();
  await server.close();
}
