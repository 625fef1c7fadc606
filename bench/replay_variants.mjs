// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// What showing the replay costs Chromium by each way a page can put the same pictures on the
// screen. First the real page (BUILD_WEB_DIR) plays the replay of a 30-move game (8 discs) and
// every rectangle it puts on its canvas is recorded: when, where, and its pixels. Then bare pages
// show those same rectangles at the same times and the same on-screen size, each by one
// technique, in rounds taking turns with about:blank in the same browser; for each, the whole
// browser's CPU (every process and thread, schedstat from /proc) over the same seconds, split by
// process kind and thread, and the threads' context switches. Each variant's last picture is
// compared with the real page's, pixel for pixel, from a screenshot. With --frames, a trace
// counts the frames Chromium begins and draws for each variant; with --headful --screen, the
// X screen is watched during each variant's replay for the changes that reach it.
//   node bench/replay_variants.mjs BUILD_WEB_DIR [--rounds N] [--seconds S] [--only a,b]
//        [--frames] [--headful [--screen [--watcher build/.../bench/screen_changes]]] [--gpu]
//        [--plain] [--viewport WxH]
// --headful opens a window (DISPLAY must name an X server); --gpu leaves out --disable-gpu.
// playwright-core comes from tests/web/node_modules. The recorded steps (without their pixels)
// go to /tmp/replay-steps.json, the traces to /tmp/replay-trace-VARIANT.json.
// Found with it (Chromium 156, software compositing): a frame costs the same whatever the page
// does to make it; the desynchronized and worker canvases' frames never reached the X screen.
import { readFile, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { launchChromium, median, serve, solveEightDiscs, threads } from "./browser_usage.mjs";

const require = createRequire(new URL("../tests/web/", import.meta.url));
const { chromium } = require("playwright-core");
const argv = process.argv.slice(2);
const root = argv[0];
const option = (name, fallback) => { const i = argv.indexOf(`--${name}`); return i < 0 ? fallback : argv[i + 1]; };
const flag = (name) => argv.includes(`--${name}`);
const rounds = Number(option("rounds", 3));
const seconds = Number(option("seconds", 17));
const viewport = option("viewport", "1280x720").split("x").map(Number);

// The variants: a technique and how the canvas is shown. `box`: "game" the real page's CSS box,
// "transform" the canvas at 640 x 400 scaled to that box by a transform, "natural" 640 x 400.
const variants = {
  "put-dirty": { draw: "putDirty" },                         // the page today
  "put-full": { draw: "putFull" },
  "put-small": { draw: "putSmall" },                          // a w x h ImageData at (x, y)
  "bitmap-draw": { draw: "bitmapDraw" },                      // drawImage of an ImageBitmap
  "bitmaprenderer": { draw: "bitmapRenderer" },               // transferFromImageBitmap, whole
  "webgl": { draw: "webgl" },                                 // texSubImage2D, one quad (SwiftShader)
  "desynchronized": { draw: "putDirty", desynchronized: true },
  "worker": { draw: "worker" },                               // OffscreenCanvas in a worker
  "transform": { draw: "putDirty", box: "transform" },
  "natural": { draw: "putDirty", box: "natural" },
  "smooth": { draw: "putDirty", rendering: "auto" },
  "layer": { draw: "putDirty", layer: true },                 // will-change: transform
  // Not the picture: what the steps cost with nothing shown, and with a frame that shows only
  // a 16 x 16 box's new colour.
  "timers-only": { draw: "nothing" },
  "box-colour": { draw: "box" },
};
const chosen = option("only", "") ? option("only").split(",") : Object.keys(variants);

// The bare page: the recorded first picture, then the recorded rectangles at their times.
const variantPage = `<!doctype html><html><head><meta charset="utf-8"></head>
<body style="margin:0; background:#111"><canvas id="screen" width="640" height="400"></canvas><script>
"use strict";
const canvas = document.getElementById("screen");
const q = new URLSearchParams(location.search);
const box = JSON.parse(q.get("box"));
Object.assign(canvas.style, { position: "absolute", display: "block", left: box.left + "px", top: box.top + "px",
  imageRendering: q.get("rendering") || "pixelated" });
if (q.get("layer")) canvas.style.willChange = "transform";
if (q.get("fit") === "transform") {
  canvas.style.transformOrigin = "0 0";
  canvas.style.transform = "scale(" + box.width / 640 + ", " + box.height / 400 + ")";
} else if (q.get("fit") !== "natural") {
  canvas.style.width = box.width + "px";
  canvas.style.height = box.height + "px";
}
const bytes = (text) => Uint8ClampedArray.from(atob(text), (c) => c.charCodeAt(0));
const frame = new ImageData(640, 400);  // the picture as the game keeps it
let draw;  // (step index, rectangle, its pixels) -> shown
const makers = {
  putDirty() {
    const context = canvas.getContext("2d", { alpha: false, desynchronized: q.get("desynchronized") === "1" });
    return (x, y, w, h) => context.putImageData(frame, 0, 0, x, y, w, h);
  },
  putFull() {
    const context = canvas.getContext("2d", { alpha: false });
    return () => context.putImageData(frame, 0, 0);
  },
  putSmall() {
    const context = canvas.getContext("2d", { alpha: false });
    return (x, y, w, h, pixels) => context.putImageData(new ImageData(pixels, w, h), x, y);
  },
  bitmapDraw() {
    const context = canvas.getContext("2d", { alpha: false });
    return (x, y, w, h, pixels) => createImageBitmap(new ImageData(pixels, w, h))
      .then((bitmap) => { context.drawImage(bitmap, x, y); bitmap.close(); });
  },
  bitmapRenderer() {
    const context = canvas.getContext("bitmaprenderer", { alpha: false });
    return () => createImageBitmap(frame).then((bitmap) => context.transferFromImageBitmap(bitmap));
  },
  webgl() {
    const gl = canvas.getContext("webgl", { alpha: false, antialias: false, depth: false });
    if (!gl) throw new Error("no WebGL");
    const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      "attribute vec2 p; varying vec2 t; void main() { t = vec2(p.x + 1.0, 1.0 - p.y) * 0.5; gl_Position = vec4(p, 0, 1); }"));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      "precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }"));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    for (const p of [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER]) gl.texParameteri(gl.TEXTURE_2D, p, gl.NEAREST);
    for (const p of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T]) gl.texParameteri(gl.TEXTURE_2D, p, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 640, 400, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(frame.data.buffer));
    return (x, y, w, h, pixels) => {
      gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(pixels.buffer));
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    };
  },
  nothing() {
    return () => {};
  },
  box() {
    const box = document.createElement("div");
    Object.assign(box.style, { position: "absolute", left: "0", top: "0", width: "16px", height: "16px" });
    document.body.appendChild(box);
    let n = 0;
    return () => { box.style.background = n++ % 2 ? "#55ffff" : "#5555ff"; };
  },
  worker() {
    const offscreen = canvas.transferControlToOffscreen();
    const worker = new Worker(URL.createObjectURL(new Blob([\`
      let context, frame;
      onmessage = ({ data }) => {
        if (data.canvas) {
          context = data.canvas.getContext("2d", { alpha: false });
          frame = new ImageData(640, 400);
        }
        const { x, y, w, h, pixels } = data;
        for (let row = 0; row < h; row++) frame.data.set(pixels.subarray(row * w * 4, (row + 1) * w * 4), ((y + row) * 640 + x) * 4);
        context.putImageData(frame, 0, 0, x, y, w, h);
      };\`], { type: "text/javascript" })));
    let first = true;
    return (x, y, w, h, pixels) => {
      const message = { x, y, w, h, pixels };
      if (first) { message.canvas = offscreen; first = false; worker.postMessage(message, [offscreen]); }
      else worker.postMessage(message);
    };
  },
};
// Each rectangle's rows into the kept frame, as the game copies them; then shown.
function put(x, y, w, h, pixels) {
  for (let row = 0; row < h; row++) frame.data.set(pixels.subarray(row * w * 4, (row + 1) * w * 4), ((y + row) * 640 + x) * 4);
  return draw(x, y, w, h, pixels);
}
// The pixels decoded before the replay: the game has them in its memory.
window.ready = fetch("/steps.json").then((r) => r.json()).then((recorded) => {
  draw = makers[q.get("draw")]();
  window.recorded = recorded;
  window.pixels = recorded.steps.map((step) => bytes(step[5]));
  return put(0, 0, 640, 400, bytes(recorded.first));
});
window.play = () => {
  const start = performance.now();
  window.recorded.steps.forEach(([at, x, y, w, h], i) => setTimeout(() => {
    put(x, y, w, h, window.pixels[i]);
    if (i === window.recorded.steps.length - 1) window.done = true;
  }, at - (performance.now() - start)));
};
</script></body></html>`;

// --plain leaves out the switches Playwright adds for automation that a player's browser lacks
// (its shared memory in /tmp, throttling and field trials off, and the like).
const launchOptions = { headless: !flag("headful"),
                        args: flag("gpu") ? ["--disable-background-networking"]
                                          : ["--disable-gpu", "--disable-background-networking"] };
if (flag("plain")) {
  launchOptions.ignoreDefaultArgs = ["--disable-dev-shm-usage", "--disable-field-trial-config",
    "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
    "--disable-renderer-backgrounding", "--disable-ipc-flooding-protection", "--force-color-profile=srgb",
    "--enable-unsafe-swiftshader", "--allow-pre-commit-input", "--disable-hang-monitor",
    "--metrics-recording-only", "--disable-back-forward-cache"];
}

// The real page's replay: its first picture and every rectangle put after, with its pixels.
async function record(base, browser) {
  const page = await browser.newPage({ viewport: { width: viewport[0], height: viewport[1] } });
  await page.addInitScript(() => {
    const text = (data) => { let s = ""; for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode(...data.subarray(i, i + 0x8000)); return btoa(s); };
    window.steps = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x = 0, y = 0, w = image.width, h = image.height) {
      if (window.recording) {
        const rect = new Uint8ClampedArray(w * h * 4);
        for (let row = 0; row < h; row++) rect.set(image.data.subarray(((y + row) * 640 + x) * 4, ((y + row) * 640 + x + w) * 4), row * w * 4);
        window.steps.push([performance.now(), x, y, w, h, text(rect)]);
      }
      return put.apply(this, arguments);
    };
    window.startRecording = () => {
      const canvas = document.getElementById("screen");
      window.first = text(canvas.getContext("2d").getImageData(0, 0, 640, 400).data);
      window.recording = true;
    };
  });
  await solveEightDiscs(page, base);
  await page.evaluate(() => window.startRecording());
  await page.keyboard.press("5");
  // The replay is over when no rectangle has come for 3 s.
  await page.waitForFunction(() => window.steps.length > 0 &&
                             performance.now() - window.steps[window.steps.length - 1][0] > 3000, null,
                             { timeout: 60000, polling: 500 });
  const recorded = await page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    const t0 = window.steps[0][0];
    return { first: window.first, box: { left: box.left, top: box.top, width: box.width, height: box.height },
             steps: window.steps.map(([at, ...rest]) => [at - t0, ...rest]) };
  });
  recorded.last = await page.screenshot({ clip: { x: recorded.box.left, y: recorded.box.top,
                                                 width: recorded.box.width, height: recorded.box.height } });
  await page.close();
  return recorded;
}

const url = (base, name, box) => {
  const v = variants[name];
  const q = new URLSearchParams({ draw: v.draw, box: JSON.stringify(box), fit: v.box || "game",
                                  rendering: v.rendering || "pixelated" });
  if (v.desynchronized) q.set("desynchronized", "1");
  if (v.layer) q.set("layer", "1");
  return `${base}/variant.html?${q}`;
};

// CPU (ms) and switches over `seconds`, by process kind and thread name, and in all.
const snapshot = async (pid) => new Map((await threads(pid)).map((t) => [`${t.pid}/${t.tid}`, t]));
function spent(before, after) {
  const by = new Map();
  let ms = 0, switches = 0;
  for (const [key, t] of after) {
    const b = before.get(key) || { ns: 0, switches: 0 };
    const d = (t.ns - b.ns) / 1e6, s = t.switches - b.switches;
    ms += d; switches += s;
    const name = `${t.kind}:${t.name.replace(/\d+$/, "")}`;
    const sum = by.get(name) || { ms: 0, switches: 0 };
    by.set(name, { ms: sum.ms + d, switches: sum.switches + s });
  }
  return { ms, switches, by };
}

async function measure(page, pid, target) {
  if (target === "about:blank") {
    await page.goto("about:blank");
  } else {
    await page.goto(target);
    await page.evaluate(() => window.ready);
  }
  await page.waitForTimeout(1000);
  if (target !== "about:blank") await page.evaluate(() => window.play());
  const before = await snapshot(pid);
  const t0 = performance.now();
  await page.waitForTimeout(seconds * 1000);
  const after = await snapshot(pid);
  const wall = performance.now() - t0;
  return { ...spent(before, after), wall };
}

const made = { "/variant.html": variantPage };  // steps.json added once recorded
const server = await serve(root, made);
let recorded;
{
  const { browser } = await launchChromium(chromium, launchOptions);
  recorded = await record(server.base, browser);
  await browser.close();
}
made["/steps.json"] = JSON.stringify(recorded);
const gaps = recorded.steps.slice(1).map((s, i) => s[0] - recorded.steps[i][0]);
console.log(`recorded: ${recorded.steps.length} rectangles in ${(recorded.steps.at(-1)[0] / 1000).toFixed(2)} s, ` +
            `gaps (ms) min ${Math.min(...gaps).toFixed(0)} median ${median(gaps).toFixed(0)} max ${Math.max(...gaps).toFixed(0)}; ` +
            `areas (px) median ${median(recorded.steps.map((s) => s[3] * s[4]))}; ` +
            `the canvas shown at ${JSON.stringify(recorded.box)} in a ${viewport.join("x")} viewport`);
await writeFile("/tmp/replay-steps.json", JSON.stringify(recorded.steps.map((s) => s.slice(0, 5))));

const { browser, pid } = await launchChromium(chromium, launchOptions);
const page = await browser.newPage({ viewport: { width: viewport[0], height: viewport[1] } });
page.on("pageerror", (e) => console.log(`page error: ${e.message}`));

// Same pixels: each variant's picture after the whole replay against the real page's.
for (const name of chosen) {
  if (["timers-only", "box-colour"].includes(name)) continue;
  await page.goto(url(server.base, name, recorded.box));
  await page.evaluate(() => window.ready);
  await page.evaluate(() => window.play());
  await page.waitForFunction(() => window.done, null, { timeout: 60000 });
  await page.waitForTimeout(300);
  const box = recorded.box;
  const shot = await page.screenshot({ clip: { x: box.left, y: box.top, width: box.width, height: box.height } });
  console.log(`${name}: last picture ${Buffer.compare(shot, recorded.last) === 0 ? "the same bytes as the game's" : "DIFFERS from the game's"}` +
              (variants[name].box || variants[name].rendering ? " (shown another way: a difference is expected)" : ""));
}

const results = new Map([["about:blank", []], ...chosen.map((n) => [n, []])]);
for (let round = 0; round < rounds; round++) {
  for (const name of results.keys()) {
    const target = name === "about:blank" ? name : url(server.base, name, recorded.box);
    results.get(name).push(await measure(page, pid, target));
  }
  console.log(`round ${round + 1} done`);
}

const pct = (r) => r.ms / r.wall * 100;
if (rounds > 0) {
const blank = median(results.get("about:blank").map(pct));
const today = results.has("put-dirty") ? median(results.get("put-dirty").map(pct)) : NaN;
console.log(`\nwhole browser CPU, % of a core, median of ${rounds} rounds of ${seconds} s (min-max), ` +
            `switches a second (median):`);
for (const [name, rs] of results) {
  const p = rs.map(pct);
  console.log(`  ${name.padEnd(16)} ${median(p).toFixed(2).padStart(6)} (${Math.min(...p).toFixed(2)}-${Math.max(...p).toFixed(2)})` +
              `  above blank ${(median(p) - blank).toFixed(2).padStart(5)}` +
              `  vs put-dirty ${(median(p) / today).toFixed(2)}` +
              `  switches/s ${median(rs.map((r) => r.switches / r.wall * 1000)).toFixed(0)}`);
}
// The threads of the median round of each, those above 0.05 % of a core.
console.log(`\nby thread (process kind:thread), % of a core and switches a second, the median round:`);
for (const [name, rs] of results) {
  const r = [...rs].sort((a, b) => pct(a) - pct(b))[Math.floor(rs.length / 2)];
  const parts = [...r.by].filter(([, v]) => v.ms / r.wall * 100 >= 0.05).sort((a, b) => b[1].ms - a[1].ms)
    .map(([k, v]) => `${k} ${(v.ms / r.wall * 100).toFixed(2)}/${(v.switches / r.wall * 1000).toFixed(0)}`);
  console.log(`  ${name}: ${parts.join(", ")}`);
}

}

if (flag("screen")) {
  // Each variant's replay watched on the X screen (xwd of the root window, one every few tens
  // of ms): how many times the picture changed, against the rectangles put, and how late.
  const { execFile } = await import("node:child_process");
  const { createHash } = await import("node:crypto");
  const grab = () => new Promise((resolve, reject) => execFile("xwd", ["-root", "-silent"],
    { encoding: "buffer", maxBuffer: 64 << 20 }, (e, out) => e ? reject(e) : resolve(out)));
  for (const name of chosen) {
    if (name === "timers-only") continue;
    await page.goto(url(server.base, name, recorded.box));
    await page.evaluate(() => window.ready);
    await page.waitForTimeout(1000);
    let changes = [];
    let last = createHash("md5").update(await grab()).digest("hex"), samples = 0;
    const start = performance.now();
    const length = recorded.steps.at(-1)[0] + 1000;
    if (option("watcher")) {
      // bench/screen_changes: prints "ms hash" (CLOCK_MONOTONIC, as process.hrtime) at each change.
      const zero = Number(process.hrtime.bigint()) / 1e6;
      const out = new Promise((resolve) => execFile(option("watcher"), ["0", "0", "0", "0", String(length / 1000 + 0.5)],
                                                    (e, text) => { if (e) console.log(`watcher: ${e.message}`); resolve(text); }));
      await page.evaluate(() => window.play());
      const lines = (await out).trim().split("\n").map((l) => Number(l.split(" ")[0]) - zero);
      samples = NaN;
      changes = lines.slice(1);
    } else {
      await page.evaluate(() => window.play());
      while (performance.now() - start < length) {
        const hash = createHash("md5").update(await grab()).digest("hex");
        samples++;
        if (hash !== last) changes.push(performance.now() - start);
        last = hash;
      }
    }
    // Each rectangle's first change seen after it was put (none if the next came first).
    const late = [];
    recorded.steps.forEach(([at], i) => {
      const next = i + 1 < recorded.steps.length ? recorded.steps[i + 1][0] : Infinity;
      const seen = changes.find((t) => t >= at && t < next + 50);
      if (seen !== undefined) late.push(seen - at);
    });
    console.log(`${name}: on the screen ${changes.length} changes for ${recorded.steps.length} rectangles ` +
                (option("watcher") ? "" : `(${samples} grabs, every ${((performance.now() - start) / samples).toFixed(0)} ms)`) + "; " +
                `${late.length} rectangles seen, median ${late.length ? median(late).toFixed(0) : "-"} ms after being put; changes at (ms) ${changes.slice(0, 6).map((t) => t.toFixed(0)).join(" ")}`);
  }
}

if (flag("frames")) {
  // A trace of each variant's replay: frames begun and drawn per rectangle shown.
  const categories = ["cc", "viz", "gpu", "benchmark", "disabled-by-default-devtools.timeline.frame", "devtools.timeline"];
  for (const name of chosen) {
    await page.goto(url(server.base, name, recorded.box));
    await page.evaluate(() => window.ready);
    await page.waitForTimeout(1000);
    const path = `/tmp/replay-trace-${name}.json`;
    await browser.startTracing(page, { path, categories });
    await page.evaluate(() => window.play());
    await page.waitForTimeout(6000);
    await browser.stopTracing();
    const shown = await page.evaluate(() => window.recorded.steps.filter(([at]) => at <= 6000).length);
    const events = JSON.parse(await readFile(path, "utf8")).traceEvents;
    const count = new Map();
    for (const e of events) if (e.ph === "X" || e.ph === "B" || e.ph === "I" || e.ph === "i" || e.ph === "n") count.set(e.name, (count.get(e.name) || 0) + 1);
    const pick = ["BeginFrame", "DrawFrame", "BeginMainThreadFrame", "Commit", "ActivateLayerTree",
                  "Scheduler::BeginFrame", "ProxyMain::BeginMainFrame", "LayerTreeHostImpl::PrepareToDraw",
                  "DisplayScheduler::DrawAndSwap", "Display::DrawAndSwap", "NeedsBeginFrameChanged",
                  "RequestAnimationFrame", "UpdateLayoutTree", "Paint", "Layout", "PaintImage"];
    console.log(`${name}: ${shown} rectangles; ` + pick.filter((n) => count.has(n)).map((n) => `${n} ${count.get(n)}`).join(", "));
  }
}

await browser.close();
server.close();
