// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The page against its floors, in one browser and one run:
//   weight: index.html + index.js + index.wasm as served, and netta.html, gzip -9;
//   first frame: from navigation to the first painted frame after the canvas first shows the
//     board's colour at its corner (the game's first picture), the game's page beside a page
//     whose inline script fills the same canvas with that colour, the page with its labels but
//     no game, and the game with no text to lay out (31 loads each, taking turns, so that each
//     round of four sees the machine alike; besides the ratio of medians, the median of each
//     round's own ratio, which a change in the machine's load between rounds does not move);
//   replay: the whole browser's CPU (every process and thread of Chromium, from /proc) during
//     the replay of a 30-move game (8 discs), once the beeps of the moves typed before it have
//     sounded, beside about:blank and beside a bare canvas page that puts rectangles of the same
//     sizes at the same times as the replay did, each for the same time; three rounds.
//   node bench/web_bench.mjs BUILD_WEB_DIR      (playwright-core from tests/web/node_modules)
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { createRequire } from "node:module";
import { gzipSync } from "node:zlib";
import { launchChromium, median, serve, solveEightDiscs, usage } from "./browser_usage.mjs";

const require = createRequire(new URL("../tests/web/", import.meta.url));
const { chromium } = require("playwright-core");
const root = process.argv[2];

const gzipped = async (name) => gzipSync(await readFile(join(root, name)), { level: 9 }).length;
const served = (await gzipped("index.html")) + (await gzipped("index.js")) + (await gzipped("index.wasm"));
console.log(`weight, served page (html + js + wasm, gzip -9): ${served} bytes`);
console.log(`weight, netta.html (gzip -9): ${await gzipped("netta.html")} bytes`);

// The floor: the same canvas, filled once by an inline script.
const floorPage = `<!doctype html><html><head><meta charset="utf-8"></head><body>
<canvas id="screen" width="640" height="400"></canvas><script>
const context = document.getElementById("screen").getContext("2d", { alpha: false });
const image = context.createImageData(640, 400);
for (let i = 0; i < image.data.length; i += 4) { image.data[i] = 0x55; image.data[i + 1] = 0xff;
  image.data[i + 2] = 0xff; image.data[i + 3] = 255; }
context.putImageData(image, 0, 0);
</script></body></html>`;
// The game's page without the game: its elements, styles and script as served, no WebAssembly,
// the canvas filled as on the floor page, and the page's runtime hook called as the game's
// script would (else the page takes the game for one that failed to load, and says so).
// Between the floor and this: the page's own work.
const fill = floorPage.slice(floorPage.indexOf("<script>"), floorPage.indexOf("</script>") + 9)
  .replace("<script>", "<script>Module.preInit();");
const servedPage = await readFile(join(root, "index.html"), "utf8");
const withoutGame = servedPage.replace('<script async type="text/javascript" src="index.js"></script>', fill)
  .replace("var nettaCode = true &&", "var nettaCode = false &&");
if (withoutGame.split(fill).length !== 2 || !withoutGame.includes("nettaCode = false")) {
  throw new Error("index.html: the game's script not found where expected");
}
// The game's page with no text to lay out before its picture: its controls, heading and live
// region not displayed. Between this and the game's page: laying out the page's text.
const withoutText = servedPage.replace("</style>", "#under, #keys, h1, #said { display: none !important; }\n</style>");
if (withoutText === servedPage) throw new Error("index.html: its style sheet not found where expected");
// The replay's floor: the same changes of the same canvas, at the same size and times, drawn
// by a page with nothing else (window.steps: [ms after the first, x, y, width, height]).
const replayFloorPage = `<!doctype html><html><head><meta charset="utf-8"></head><body style="margin:0">
<canvas id="screen" width="640" height="400" style="image-rendering: pixelated"></canvas><script>
const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
// Two pictures made once, put in turns: each step puts its rectangle and does nothing else.
const images = [0xff, 0x55].map((value) => {
  const image = context.createImageData(640, 400);
  image.data.fill(value);
  return image;
});
window.play = (steps, width, height) => {
  canvas.style.width = width + "px";
  canvas.style.height = height + "px";
  const start = performance.now();
  steps.forEach(([at, x, y, w, h], i) => setTimeout(() => {
    context.putImageData(images[i % 2], 0, 0, x, y, w, h);
  }, at - (performance.now() - start)));
};
</script></body></html>`;
const { base, close } = await serve(root, { "/floor.html": floorPage, "/replay-floor.html": replayFloorPage,
                                            "/labels.html": withoutGame, "/text-free.html": withoutText });
const ticks = async (pid) => (await usage(pid)).ticks;
const stats = (xs) => { const s = [...xs].sort((a, b) => a - b);
                        return `${s[0].toFixed(1)} / ${median(s).toFixed(1)} / ${s[s.length - 1].toFixed(1)}`; };

const { browser, pid } = await launchChromium(chromium);

// First frame: each load in a fresh context (no cache, no service worker), `loads` of each kind.
const loads = 31;
const firstFrame = async (url) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      const result = put.apply(this, args);
      if (window.firstPut === undefined) {
        const corner = this.getImageData(0, 0, 1, 1).data;  // the board's colour, 55FFFF
        if (corner[0] === 0x55 && corner[1] === 0xff && corner[2] === 0xff) {
          window.firstPut = performance.now();
          requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrame = performance.now(); }));
        }
      }
      return result;
    };
    // Where the game's page spends the time before its first frame, seen from outside its code:
    // its script in the head run (nettaCode set), its main script run (Module set), the game's
    // script started (it asks for the WebAssembly), the code compiled, instantiated, and the
    // game's first picture handed to the page.
    window.phases = {};
    const at = (name) => { if (!(name in window.phases)) window.phases[name] = performance.now(); };
    const watch = (name, seen) => {
      let value;
      Object.defineProperty(window, name, { configurable: true, get: () => value,
                                            set: (v) => { value = v; if (v) seen(v); } });
    };
    watch("nettaCode", (code) => { at("head script"); code.then(() => at("compiled"), () => {}); });
    watch("Module", (module) => {
      at("page script");
      const { instantiateWasm, netta } = module;
      if (instantiateWasm && !instantiateWasm.watched) {
        module.instantiateWasm = (imports, receive) => {
          at("game script");
          return instantiateWasm(imports, (instance) => { at("instantiated"); receive(instance); });
        };
        module.instantiateWasm.watched = true;
      }
      if (netta && !netta.present.watched) {
        const present = netta.present;
        netta.present = (...args) => { at("picture made"); return present(...args); };
        netta.present.watched = true;
      }
    });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.firstFrame !== undefined);
  const seen = await page.evaluate(() => ({ ...window.phases, "picture put": window.firstPut, frame: window.firstFrame }));
  await context.close();
  return seen;
};
const times = { game: [], floor: [], labels: [], textFree: [] };
const gamePhases = [], floorPuts = [];
for (let i = 0; i < loads; i++) {
  gamePhases.push(await firstFrame(`${base}/`));
  times.game.push(gamePhases[i].frame);
  const floor = await firstFrame(`${base}/floor.html`);
  times.floor.push(floor.frame);
  floorPuts.push(floor["picture put"]);
  times.labels.push((await firstFrame(`${base}/labels.html`)).frame);
  times.textFree.push((await firstFrame(`${base}/text-free.html`)).frame);
}
const paired = (kind) => median(times[kind].map((ms, i) => ms / times.floor[i])).toFixed(2);
console.log(`first frame (ms, min / median / max of ${loads}): game ${stats(times.game)}, ` +
            `inline-canvas floor ${stats(times.floor)}, ratio of medians ` +
            `${(median(times.game) / median(times.floor)).toFixed(2)} (median of each round's ${paired("game")}); ` +
            `the page without the game ` +
            `(the canvas filled inline) ${stats(times.labels)}, ratio ` +
            `${(median(times.labels) / median(times.floor)).toFixed(2)}; the game with no text laid out ` +
            `before its picture ${stats(times.textFree)}, ratio ${(median(times.textFree) / median(times.floor)).toFixed(2)}`);
console.log(`the game's load (ms from navigation, medians of ${loads}): ` +
            Object.keys(gamePhases[0]).map((name) => `${name} ${median(gamePhases.map((p) => p[name])).toFixed(1)}`).join(", ") +
            `; the floor's picture put ${median(floorPuts).toFixed(1)}`);

// The replay: 8 discs solved in the least moves, then 5 once their beeps have sounded; the CPU
// of its 18 s.
const page = await browser.newPage();
await page.addInitScript(() => {
  window.steps = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, width, height) {
    if (window.recording) window.steps.push([performance.now(), x, y, width, height]);
    return put.apply(this, arguments);
  };
});
const replayLength = 17;  // seconds measured, inside the replay's 18
const cpu = { replay: [], blank: [], floor: [] };
for (let round = 0; round < 3; round++) {
  await solveEightDiscs(page, base);
  await page.keyboard.press("5");
  await page.waitForTimeout(500);
  await page.evaluate(() => { window.recording = true; });
  let a = await ticks(pid);
  await page.waitForTimeout(replayLength * 1000);
  let b = await ticks(pid);
  cpu.replay.push((b - a) / replayLength);  // ticks of 10 ms a second: % of a core
  const shown = await page.evaluate(() => {
    window.recording = false;
    const box = document.getElementById("screen").getBoundingClientRect();
    return { steps: window.steps.map(([at, ...rect]) => [at - window.steps[0][0], ...rect]),
             width: box.width, height: box.height };
  });
  await page.goto(`${base}/replay-floor.html`);
  await page.waitForTimeout(1000);
  await page.evaluate(({ steps, width, height }) => window.play(steps, width, height), shown);
  a = await ticks(pid);
  await page.waitForTimeout(replayLength * 1000);
  b = await ticks(pid);
  cpu.floor.push((b - a) / replayLength);
  await page.goto("about:blank");
  await page.waitForTimeout(1000);
  a = await ticks(pid);
  await page.waitForTimeout(replayLength * 1000);
  b = await ticks(pid);
  cpu.blank.push((b - a) / replayLength);
}
console.log(`whole browser CPU (% of a core, min / median / max of 3 rounds of ${replayLength} s): ` +
            `30-move replay ${stats(cpu.replay)}, about:blank ${stats(cpu.blank)}, ` +
            `the same rectangles at the same times on a bare canvas ${stats(cpu.floor)}; ` +
            `the replay's own ${(median(cpu.replay) - median(cpu.blank)).toFixed(2)}, ` +
            `ratio to the bare canvas ${(median(cpu.replay) / median(cpu.floor)).toFixed(2)}`);
await browser.close();
close();
