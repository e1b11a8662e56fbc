// A picture of the page playing level 1 on a phone-sized screen (390 x 844 CSS pixels at pixel ratio
// 2), seven seconds into the level with the autopilot steering, written as a PNG: the README's picture.
//   node tests/web/screenshot.mjs FILE      (bash scripts/web.sh screenshot FILE builds the page first)
import { launchBrowser, openOnPhone, servePageFolder, waitLevelSeconds } from "./browser.mjs";

const file = process.argv[2];
if (!file) {
  console.error("usage: node tests/web/screenshot.mjs FILE");
  process.exit(2);
}
const server = await servePageFolder();
const browser = await launchBrowser();
try {
  const page = await openOnPhone(browser, `${server.url}?autopilot`, { width: 390, height: 844, pixelRatio: 2 });
  await waitLevelSeconds(page, "Level1", 7);
  await page.screenshot({ path: file });
  console.log(`wrote ${file}`);
} finally {
  await browser.close();
  await server.close();
}
