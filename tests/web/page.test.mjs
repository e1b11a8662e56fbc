// The page in headless Chromium, on a phone-sized portrait screen with touch: it reaches level 1 and
// draws it, a finger or the mouse steers, the autopilot plays the level to its win screen, a tap
// claims the award, the sound starts with the first touch, and a reload finds the progress kept.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import {
  gameState,
  launchBrowser,
  openOnPhone,
  repository,
  servePageFolder,
  waitForScene,
  waitForState,
  waitGameSeconds,
  waitLevelSeconds,
} from "./browser.mjs";

// The camera's intro: the runner is the player's to steer only after it.
const introSeconds = 3.5;

let server;
let browser;

before(async () => {
  server = await servePageFolder();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The colour of the shape on the object at `path` ("Parent/Child") of a shipped scene or template,
// as the content writes it (linear).
function shapeColor(file, path) {
  const content = JSON.parse(readFileSync(`${repository}content/${file}`, "utf8"));
  let objects = content.objects ?? [content.template];
  let object;
  for (const name of path.split("/")) {
    object = objects.find((candidate) => candidate.name === name);
    objects = object.children ?? [];
  }
  return object.components.find((component) => component.type === "Shape").fields.color.slice(0, 3);
}

// How many pixels of `region` (fractions of the game's screen, from its top-left) show `color`
// (linear) in any light from shadow to full sun; the picture is a PNG of the whole page, in which
// the game's 9:16 screen sits centred.
async function countShaded(page, png, region, color) {
  return page.evaluate(
    async ({ base64, region, color }) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const scale = Math.min(image.width / 1080, image.height / 1920);
      const left = (image.width - 1080 * scale) / 2;
      const top = (image.height - 1920 * scale) / 2;
      const x0 = Math.round(left + region.left * 1080 * scale);
      const y0 = Math.round(top + region.top * 1920 * scale);
      const width = Math.round((region.right - region.left) * 1080 * scale);
      const height = Math.round((region.bottom - region.top) * 1920 * scale);
      const pixels = context.getImageData(x0, y0, width, height).data;
      const linear = (value) => {
        const v = value / 255;
        return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
      };
      const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const pixel = [linear(pixels[i]), linear(pixels[i + 1]), linear(pixels[i + 2])];
        const k = dot(pixel, color) / dot(color, color);
        const off = [pixel[0] - k * color[0], pixel[1] - k * color[1], pixel[2] - k * color[2]];
        if (k > 0.3 && k < 1.2 && Math.sqrt(dot(off, off)) < 0.04 * (1 + k)) ++count;
      }
      return { count, area: width * height };
    },
    { base64: png.toString("base64"), region, color },
  );
}

// A point of the game's screen (1080 x 1920 from the top-left) in the page's CSS pixels.
function pagePoint(state, x, y) {
  const scale = Math.min(state.canvas.width / 1080, state.canvas.height / 1920);
  return {
    x: (state.canvas.width - 1080 * scale) / 2 + x * scale,
    y: (state.canvas.height - 1920 * scale) / 2 + y * scale,
  };
}

async function reachLevelOne(url) {
  const page = await openOnPhone(browser, url);
  await waitLevelSeconds(page, "Level1", introSeconds);
  return page;
}

test("the page reaches level 1 and draws the track, the runner and the HUD", async () => {
  const page = await reachLevelOne(server.url);
  const state = await gameState(page);
  assert.equal(state.canvas.drawableWidth, state.canvas.width * 2, "the canvas is drawn at the pixel ratio");
  const png = await page.screenshot();
  const runner = await countShaded(page, png, { left: 0.4, top: 0.45, right: 0.6, bottom: 0.8 },
    shapeColor("Templates/Bodies/Runner.json", "Figure/Hips/Spine"));
  const track = await countShaded(page, png, { left: 0, top: 0.6, right: 1, bottom: 1 },
    shapeColor("Scenes/Level1.json", "Track/Tile0"));
  assert.ok(runner.count > runner.area / 50, `runner pixels: ${runner.count} of ${runner.area}`);
  assert.ok(track.count > track.area / 2, `track pixels: ${track.count} of ${track.area}`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Each pointer presses, moves to the right in ten steps of a twentieth of a second of play and holds
// for half a second of play, as a player's drag does.
const pointers = {
  async finger(page) {
    const touch = await page.context().newCDPSession(page);
    const send = (type, point) =>
      touch.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
    return { down: (point) => send("touchStart", point), move: (point) => send("touchMove", point), up: () => send("touchEnd") };
  },
  async mouse(page) {
    return {
      down: async (point) => {
        await page.mouse.move(point.x, point.y);
        await page.mouse.down();
      },
      move: (point) => page.mouse.move(point.x, point.y),
      up: () => page.mouse.up(),
    };
  },
};

async function drag(page, pointer, from, to) {
  await pointer.down(from);
  for (let step = 1; step <= 10; ++step) {
    await waitGameSeconds(page, 0.05);
    await pointer.move({ x: from.x + ((to.x - from.x) * step) / 10, y: from.y });
  }
  await waitGameSeconds(page, 0.5);
}

for (const [name, makePointer] of Object.entries(pointers)) {
  test(`a ${name} dragged to the right moves the runner to the right`, async () => {
    const page = await reachLevelOne(server.url);
    const pointer = await makePointer(page);
    const before = await gameState(page);
    await drag(page, pointer, pagePoint(before, 540, 1100), pagePoint(before, 900, 1100));
    const dragged = await gameState(page);
    await pointer.up();
    assert.ok(dragged.runner.x > before.runner.x + 2, `runner x from ${before.runner.x} to ${dragged.runner.x}`);
    await page.context().close();
  });
}

test("the autopilot plays level 1 to the win screen, a tap claims, and a reload keeps the progress", async () => {
  const page = await openOnPhone(browser, `${server.url}?autopilot&speed=4`);
  await waitForScene(page, "Level1");
  const soundBefore = await page.evaluate(() => window.Module.velmoraAudio?.context.state);
  const won = await waitForState(
    page,
    (state) => state.buttons.some((button) => button.name.endsWith("ClaimButton") && button.interactable),
    { timeout: 120000, what: "the win screen's claim button" },
  );
  const claim = won.buttons.find((button) => button.name.endsWith("ClaimButton"));
  await page.touchscreen.tap(claim.x + claim.width / 2, claim.y + claim.height / 2);
  await waitForScene(page, "Level2");
  const soundAfter = await page.evaluate(() => window.Module.velmoraAudio?.context.state);
  assert.equal(soundBefore, "suspended", "no sound before the first touch");
  assert.equal(soundAfter, "running", "sound after the first touch");

  const stored = await page.evaluate(() => ({ ...window.localStorage }));
  assert.equal(stored["velmora/settings/LevelListIndex"], "i:1");
  assert.ok(Number(stored["velmora/settings/res_coin"].slice(2)) > 0, `coins: ${stored["velmora/settings/res_coin"]}`);
  const events = stored["velmora/analytics"].trim().split("\n").map((line) => JSON.parse(line));
  assert.ok(events.some((event) => event.event === "level_end" && event.params.state === "win"));

  // Back without the autopilot, as a player comes back: the boot scene goes on to level 2.
  await page.goto(server.url);
  const back = await waitForState(page, (state) => state.scene.startsWith("Level"), { what: "a level" });
  assert.equal(back.scene, "Level2");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
