// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Drives the web build (build/web/) in headless Chromium, served on 127.0.0.1: the board's
// colours on the canvas, a 2-disc game solved in 2 moves, 9 ending the game, that the page does
// no work while it waits for a key, the language switch in every state, the layout on every
// phone and screen (turned back and forth, short screens with a URL bar and a keyboard, browser
// zooms), exact pixels (emulated and real pixel ratios), pointer play (a mouse alone too), the
// messages on the stage, the page's shortcuts, sharing a game (1,000 random games there and
// back, bad share texts, offline, from disk, a refused clipboard), load failures and storage
// faults, and what a screen reader gets (Chromium's accessibility tree at each wait, the live region line by line
// over a whole game in both languages, axe-core, contrast, flash limits). scripts/test-web.sh runs it with two font sets.
// Usage: node web_test.mjs PAGE_DIR [FRAME_HASH]
//   FRAME_HASH: the native frame_hash tool, to check the canvas against the native picture
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { createRequire } from "node:module";
import { chromium } from "playwright-core";

const axeSource = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

const root = process.argv[2];
const frameHash = process.argv[3];
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };
const server = createServer(async (request, response) => {
  const address = new URL(request.url, "http://127.0.0.1"), path = address.pathname;
  const file = join(root, path === "/" ? "index.html" : path.replace(/^\/+/, ""));
  if (!file.startsWith(root)) return response.writeHead(403).end();
  try {
    const body = await readFile(file);
    const headers = { "content-type": types[extname(file)] || "application/octet-stream" };
    // A site that refuses its pages the clipboard.
    if (address.search === "?clipboard=refused") headers["permissions-policy"] = "clipboard-write=()";
    response.writeHead(200, headers).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

let passes = 0;
let failures = 0;
function check(what, ok, detail = "") {
  if (ok) {
    passes++;
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAILED: ${what} ${detail}`);
  }
}

// Polls until the condition holds: 20 s at most, since slow is not wrong.
async function eventually(condition) {
  for (let i = 0; i < 800; i++) {
    if (await condition()) return true;
    await new Promise((r) => setTimeout(r, 25));
  }
  return false;
}
// The canvas of a page: an FNV-1a hash of all its pixels, and whether a point shows a colour.
const canvasHash = (tab) => tab.evaluate(() => {
  const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 400).data;
  let hash = 2166136261;
  for (const byte of data) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
  return hash;
});
const canvasPixelIs = (tab, x, y, colour) => tab.evaluate(([x, y, colour]) => {
  const d = document.getElementById("screen").getContext("2d").getImageData(x, y, 1, 1).data;
  return ((d[0] << 16) | (d[1] << 8) | d[2]) === colour;
}, [x, y, colour]);

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  // Counts the page's timer and frame callbacks: a game that waits for a key asks for none,
  // one that polls asks for many, however fast the machine is.
  await page.addInitScript(() => {
    window.audioContexts = [];
    // Every tone the page starts: its wave, pitch and times (in the context's seconds).
    window.tones = [];
    const { start, stop } = OscillatorNode.prototype;
    OscillatorNode.prototype.start = function (when) {
      window.tones.push({ type: this.type, frequency: this.frequency.value, start: when });
      return start.apply(this, arguments);
    };
    OscillatorNode.prototype.stop = function (when) {
      window.tones[window.tones.length - 1].stop = when;
      return stop.apply(this, arguments);
    };
    const Original = window.AudioContext;
    window.AudioContext = function (...args) {
      const made = new Original(...args);
      window.audioContexts.push(made);
      return made;
    };
    window.wakeUps = 0;
    for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
      const original = window[name];
      window[name] = function (...args) {
        window.wakeUps++;
        return original.apply(this, args);
      };
    }
  });
  // Whatever the page logs as an error, and every request that fails.
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  page.on("requestfailed", (request) => problems.push(`failed: ${request.url()}`));
  page.on("response", (response) => { if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`); });
  await page.goto(url);
  const colourAt = (x, y) =>
    page.evaluate(([x, y]) => {
      const d = document.getElementById("screen").getContext("2d").getImageData(x, y, 1, 1).data;
      return ((d[0] << 16) | (d[1] << 8) | d[2]).toString(16).toUpperCase().padStart(6, "0");
    }, [x, y]);
  const waitFor = async (x, y, colour) => {
    for (let i = 0; i < 800; i++) {  // 20 s at most: slow is not wrong
      if ((await colourAt(x, y)) === colour) return true;
      await new Promise((r) => setTimeout(r, 25));
    }
    return false;
  };

  check("the page title is the game's", (await page.title()) === "ミルフの ネッタ");
  check("board background", await waitFor(0, 0, "55FFFF"));
  check("title box", await waitFor(10, 10, "FF55FF"));
  check("field", await waitFor(300, 200, "5555FF"));
  check("peg 2", await waitFor(248, 200, "00AAAA"));
  check("plate 3", await waitFor(398, 332, "FF55FF"));
  const scale = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().width / 640);
  check("the canvas is scaled by a whole factor", Number.isInteger(scale) && scale >= 1, `(${scale})`);

  // Idle: waiting at the disc-count question.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  const wakeUpsBefore = await page.evaluate(() => window.wakeUps);
  const started = Date.now();
  await new Promise((r) => setTimeout(r, 5000));
  const idle = (100 * (await busy() - before)) / ((Date.now() - started) / 1000);
  const wakeUps = (await page.evaluate(() => window.wakeUps)) - wakeUpsBefore;
  console.log(`page CPU while waiting for a key: ${idle.toFixed(3)} % of one core over 5 s`);
  check("waiting for a key asks for no timer or frame", wakeUps === 0, `(${wakeUps} in 5 s)`);

  // A refused count beeps; then the page's sound goes quiet again.
  await page.keyboard.press("x");
  const quiet = await page.waitForFunction(
      () => window.audioContexts.length === 1 && window.audioContexts[0].state === "suspended",
      null, { timeout: 20000 }).then(() => true, () => false);
  check("after a beep the page's audio is suspended again", quiet);
  // The page sounds the game's own beep: 0.1 s of a 2 kHz square wave, the next one no sooner
  // than 0.15 s after the start of the one before.
  await page.keyboard.press("x");
  await page.keyboard.press("x");
  const tones = await page.waitForFunction(() => window.tones.length === 3 && window.tones[2].stop !== undefined && window.tones,
                                           null, { timeout: 20000 }).then((t) => t.jsonValue(), () => []);
  check("the page's beep is the game's: 0.1 s of a 2000 Hz square wave", tones.length === 3 && tones.every(
    (t) => t.type === "square" && t.frequency === 2000 && Math.abs(t.stop - t.start - 0.1) < 1e-9), JSON.stringify(tones));
  check("two beeps in a row: the second 0.15 s after the first at the soonest",
        tones.length === 3 && tones[2].start - tones[1].start >= 0.15 - 1e-9, JSON.stringify(tones));
  await page.keyboard.press("2");
  check("two discs on peg 1", await waitFor(30, 292, "FFFFFF"));
  if (frameHash) {
    const nativeHash = execFileSync(frameHash, ["2"]).toString().trim();
    const canvasHashNow = () => page.evaluate(() => {
      const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 400).data;
      let hash = 2166136261;
      for (const byte of data) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
      return hash.toString(16).padStart(8, "0");
    });
    // The rest of the frame may still be on its way: wait for it (20 s at most).
    let canvasHash = await canvasHashNow();
    for (let i = 0; i < 800 && canvasHash !== nativeHash; i++) {
      await new Promise((r) => setTimeout(r, 25));
      canvasHash = await canvasHashNow();
    }
    check("the canvas matches the native picture pixel for pixel", canvasHash === nativeHash,
          `(${canvasHash} vs ${nativeHash})`);
  }
  for (const control of ["Escape", "Backspace", "Tab", "Delete"]) {
    await page.keyboard.press("1");
    check("1 lifts the top disc", await waitFor(50, 276, "AAAAAA"));
    await page.keyboard.press(control);
    check(`${control} puts it back`, await waitFor(50, 276, "FFFFFF"));
  }
  await page.keyboard.press("Digit1");
  await page.keyboard.press("Numpad2");  // the keypad counts the same
  check("the first move lands on peg 2", await waitFor(190, 292, "FFFFFF"));
  await page.keyboard.press("1");
  await page.keyboard.press("2");
  for (const [x, y] of [[30, 70], [500, 100], [265, 85], [31, 99]]) {
    check(`congratulation box at (${x},${y})`, await waitFor(x, y, "AA00AA"));
  }
  check("the field beside the box", await waitFor(29, 85, "5555FF"));

  await page.keyboard.press("9");
  check("9 clears the screen", await waitFor(300, 200, "000000"));
  const status = await page.locator("#status").textContent();
  check("the page says the game has ended", status.includes("再読み込み") && status.includes("reload"));
  const labels = await page.evaluate(() =>
      [...document.querySelectorAll("#keys button[aria-label]")].map((b) => b.getAttribute("aria-label")));
  check("the touch keys are named in Japanese and English",
        labels.join(",") === "リターン / Return,スペース / Space,? キーの案内 / Key guide (F1),ヒント / Hint (F2)",
        labels.join(","));
  check("the end-of-game line is live", await page.evaluate(
      () => document.getElementById("status").getAttribute("role") === "status"));
  const legend = await page.locator("#legend").textContent();
  check("a key legend, Japanese and English, F3 and F4 too", legend.includes("終了") && legend.includes("quit") &&
        legend.includes("F3 で盤面を、F4 で直前の返事を") && legend.includes("F3 tells the board and F4 the last reply again"));

  check("the page logged no error and no request failed (favicon included)", problems.length === 0,
        problems.join("; "));
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    const parsed = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of parsed.icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      icons.push(`${icon.sizes}=${bitmap.width}x${bitmap.height}`);
    }
    return { name: parsed.name, display: parsed.display, theme: parsed.theme_color, icons };
  });
  check("the manifest parses, with the Japanese name", manifest.name === "ミルフの ネッタ");
  check("the manifest asks for a window of its own", manifest.display === "standalone");
  check("the manifest's icons load at their sizes",
        manifest.icons.join(",") === "192x192=192x192,512x512=512x512", manifest.icons.join(","));

  // Offline: a second visit with the network off still plays, from the service worker's copy.
  {
    const context = await browser.newContext();
    const visit = await context.newPage();
    await visit.goto(url);
    const controlled = await visit.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                                   null, { timeout: 20000 }).then(() => true, () => false);
    check("the service worker takes the page", controlled);
    await context.setOffline(true);
    await visit.reload();
    const board = await visit.waitForFunction(() => {
      const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 1, 1).data;
      return d[0] === 0x55 && d[1] === 0xff && d[2] === 0xff;
    }, null, { timeout: 20000 }).then(() => true, () => false);
    check("offline, a reload still shows the board", board);
    await context.close();
  }

  // Opened from disk: the single-file page plays.
  {
    const context = await browser.newContext();
    const disk = await context.newPage();
    await disk.goto(`file://${root}/netta.html`);
    const atDisk = (x, y) => disk.evaluate(([x, y]) => {
      const d = document.getElementById("screen").getContext("2d").getImageData(x, y, 1, 1).data;
      return ((d[0] << 16) | (d[1] << 8) | d[2]).toString(16).toUpperCase().padStart(6, "0");
    }, [x, y]);
    const until = async (x, y, colour) => {
      for (let i = 0; i < 800; i++) {
        if ((await atDisk(x, y)) === colour) return true;
        await new Promise((r) => setTimeout(r, 25));
      }
      return false;
    };
    check("from disk (file://): the board appears", await until(0, 0, "55FFFF"));
    await disk.keyboard.press("2");
    check("from disk: the game plays", await until(30, 292, "FFFFFF"));
    await context.close();
  }

  // The game's files failing to load, or the game stopping on an error: one message in the
  // status line, in both languages, the legend shown, and later keys go nowhere.
  {
    const stoppingGlue = async (route) => {  // the runtime's abort() when the game takes a key x
      const glue = (await (await route.fetch()).text());
      const taking = "function netta_take_key(out,capacity,at){";
      if (!glue.includes(taking)) return route.fulfill({ status: 500 });  // the case then fails
      route.fulfill({ contentType: "text/javascript",
                      body: glue.replace(taking, taking + 'if(Module.netta.keys[0]==="x")abort("test");') });
    };
    // The game's script, served with status 200 but changed by `change`.
    const glueAs = (change) => async (route) => {
      const glue = await (await route.fetch()).text();
      route.fulfill({ contentType: "text/javascript", body: change(glue) });
    };
    const waiting = "await new Promise(resolve=>{Module.netta.wake=resolve})";
    const notLoaded = ["読み込めませんでした", "could not be loaded"];
    const cases = [
      { what: "the game's script does not parse", path: "**/index.js", handle: glueAs((glue) => glue.replace("function", "function function")),
        says: notLoaded },
      { what: "the game's script is cut in half", path: "**/index.js", handle: glueAs((glue) => glue.slice(0, glue.length >> 1)),
        says: notLoaded },
      { what: "the game's script is empty", path: "**/index.js", handle: glueAs(() => ""), says: notLoaded },
      // An exception escaping the game while it waits for a key: a rejection nobody handles.
      { what: "a rejection escapes the game", path: "**/index.js", key: "x",
        handle: glueAs((glue) => glue.includes(waiting) ? glue.replace(waiting, waiting + ';if(Module.netta.keys[0]==="x")throw new Error("test")') : ""),
        says: ["エラーのためゲームが止まりました", "stopped on an error"] },
      { what: "the WebAssembly cannot be fetched", path: "**/index.wasm", handle: (route) => route.abort(),
        says: ["読み込めませんでした", "could not be loaded"] },
      { what: "the WebAssembly is damaged", path: "**/index.wasm",
        handle: (route) => route.fulfill({ contentType: "application/wasm", body: "\0asm damaged" }),
        says: ["読み込めませんでした", "could not be loaded"] },
      { what: "the game's script cannot be fetched", path: "**/index.js", handle: (route) => route.abort(),
        says: ["読み込めませんでした", "could not be loaded"] },
      { what: "the game stops on an error while it plays", path: "**/index.js", handle: stoppingGlue, key: "x",
        says: ["エラーのためゲームが止まりました", "stopped on an error"] },
    ];
    for (const { what, path, handle, key, says } of cases) {
      // No service worker: it fetches the files past the test's routes, and would hand the
      // page the real ones.
      const context = await browser.newContext({ serviceWorkers: "block" });
      const tab = await context.newPage();
      await tab.route(path, handle);
      await tab.goto(url);
      if (key) {
        await eventually(() => canvasPixelIs(tab, 0, 0, 0x55FFFF));
        await tab.keyboard.press(key);
      }
      const told = () => tab.evaluate(() => document.getElementById("status").textContent);
      check(`${what}: the page says so`, await eventually(async () => { const text = await told(); return says.every((t) => text.includes(t)); }),
            await told());
      check(`${what}: one message`, (await tab.evaluate(() => document.querySelectorAll("#status p").length)) === 2);
      if (!key) {  // no picture came: the canvas shows its own black, the icon under it never
        const box = await tab.evaluate(() => {  // below the message, which may lie over the picture
          const { left, top, right, bottom } = document.getElementById("screen").getBoundingClientRect();
          const from = Math.max(top, document.getElementById("status").getBoundingClientRect().bottom);
          return { x: left + 2, y: from + 2, width: right - left - 4, height: bottom - from - 4 };  // no edge resampled
        });
        const png = (await tab.screenshot({ clip: box })).toString("base64");
        const lit = await tab.evaluate(async (png) => {
          const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
          const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
          c.drawImage(bitmap, 0, 0);
          const shot = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
          let lit = 0;
          for (let i = 0; i < shot.length; i += 4) if (shot[i] || shot[i + 1] || shot[i + 2]) lit++;
          return lit;
        }, png);
        check(`${what}: the picture's place is black`, lit === 0, `${lit} pixels not black`);
      }
      check(`${what}: the legend is shown`,
            await tab.evaluate(() => !document.getElementById("legend").classList.contains("later")));
      check(`${what}: later keys go nowhere`,
            await tab.evaluate(() => {
              const waiting = Module.netta.keys.length;
              Module.netta.push("2");
              return Module.netta.keys.length === waiting;
            }));
      await context.close();
    }
    // The WebAssembly from a server that does not call it WebAssembly: the early compile fails,
    // the code is compiled from its bytes, and the game plays with no message.
    const context = await browser.newContext({ serviceWorkers: "block" });
    const tab = await context.newPage();
    await tab.route("**/index.wasm", async (route) =>
      route.fulfill({ contentType: "application/octet-stream", body: await (await route.fetch()).body() }));
    await tab.goto(url);
    check("the WebAssembly served as any file: the game shows its first picture",
          await eventually(() => canvasPixelIs(tab, 0, 0, 0x55FFFF)));
    const asked = await canvasHash(tab);
    await tab.keyboard.press("2");
    check("the WebAssembly served as any file: a key plays (the disc count shows the board)",
          await eventually(async () => (await canvasHash(tab)) !== asked));
    check("the WebAssembly served as any file: no message",
          await tab.evaluate(() => document.querySelectorAll("#status p").length === 0),
          await tab.evaluate(() => document.getElementById("status").textContent));
    await context.close();
  }

  // F1 (and the ? touch key) at each kind of wait: the key guide over the picture, then after
  // any key the very picture from before.
  {
    const context = await browser.newContext({ hasTouch: true });
    const tab = await context.newPage();
    const pictureHash = () => canvasHash(tab);
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    // Until the picture has not changed for 0.7 s (longer than a replay's phases).
    const still = () => eventually(async () => {
      const first = await pictureHash();
      await new Promise((r) => setTimeout(r, 700));
      return (await pictureHash()) === first;
    });
    const roundTrip = async (name, open) => {
      await still();
      const before = await pictureHash();
      await open();
      check(`${name}: the key guide shows`, await eventually(() => pixelIs(62, 82, 0x000000)));
      await tab.keyboard.press("x");
      check(`${name}: a key closes it, and the picture is as it was`,
            await eventually(async () => (await pictureHash()) === before));
    };
    await tab.goto(url);
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await roundTrip("web, disc-count question", () => tab.keyboard.press("F1"));
    await tab.keyboard.press("4");
    check("web: the game goes on after the guide", await eventually(() => pixelIs(50, 244, 0xFFFFFF)));
    await roundTrip("web, first prompt (the ? touch key)",
                    () => tab.evaluate(() => document.querySelector("#keys [data-guide]").click()));
    await tab.keyboard.press("1");
    await roundTrip("web, destination prompt", () => tab.keyboard.press("F1"));
    await tab.keyboard.type("313");
    await still();
    const position = await pictureHash();
    await tab.keyboard.press("5");
    await tab.keyboard.press("F1");
    check("web, during a replay: the key guide shows", await eventually(() => pixelIs(62, 82, 0x000000)));
    await tab.keyboard.press("x");
    check("web, during a replay: the replay goes on to the same position",
          await eventually(async () => (await pictureHash()) === position));
    await tab.keyboard.type("5 ");
    await roundTrip("web, replay paused", () => tab.keyboard.press("F1"));
    await tab.keyboard.press(" ");
    check("web, after the paused replay: the same position",
          await eventually(async () => (await pictureHash()) === position));
    await context.close();
  }

  // F2 (and the ヒント touch key) at each kind of wait: the hint over the picture, pixel for
  // pixel the native model's picture for the same keys, then after any key the very picture
  // from before; a replay holds still while it is open.
  {
    const context = await browser.newContext({ hasTouch: true });
    const tab = await context.newPage();
    const hexHash = async () => (await canvasHash(tab)).toString(16).padStart(8, "0");
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    // The hint's panel (black at (62, 70)), not the guide's (which covers (62, 200)).
    const hintShown = () => eventually(async () =>
      (await pixelIs(62, 70, 0x000000)) && (await pixelIs(62, 200, 0x5555FF)));
    const still = () => eventually(async () => {
      const first = await hexHash();
      await new Promise((r) => setTimeout(r, 700));
      return (await hexHash()) === first;
    });
    const roundTrip = async (name, keys, open) => {
      await still();
      const before = await hexHash();
      await open();
      if (frameHash) {
        const model = execFileSync(frameHash, ["--shown", keys + "<F2>"]).toString().trim();
        check(`${name}: F2 shows the hint, exactly as the native model draws it`,
              await eventually(async () => (await hexHash()) === model));
      } else {
        check(`${name}: F2 shows the hint`, await hintShown());
      }
      await tab.keyboard.press("x");
      check(`${name}: a key closes it, and the picture is as it was`,
            await eventually(async () => (await hexHash()) === before));
    };
    await tab.goto(url);
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await roundTrip("web hint, disc-count question", "", () => tab.keyboard.press("F2"));
    await tab.keyboard.press("4");
    check("web: the game goes on after the hint", await eventually(() => pixelIs(50, 244, 0xFFFFFF)));
    await roundTrip("web hint, first prompt (the ヒント touch key)", "4",
                    () => tab.evaluate(() => document.querySelector('#keys [data-key="F2"]').click()));
    await tab.keyboard.press("1");
    await roundTrip("web hint, destination prompt", "41", () => tab.keyboard.press("F2"));
    await tab.keyboard.type("312");
    await still();
    const position = await hexHash();
    await tab.keyboard.press("5");
    await tab.keyboard.press("F2");
    check("web hint, during a replay: the hint shows", await hintShown());
    check("web hint, during a replay: the replay holds still while it is open", await still());
    check("web hint, during a replay: the hint stays open", await hintShown());
    await tab.keyboard.press("x");
    check("web hint, during a replay: the replay goes on to the same position",
          await eventually(async () => (await hexHash()) === position));
    await context.close();
  }

  // F1 and a key in the same moment keep their order: the key closes the guide and does
  // nothing else (then x and 2 do nothing, peg 2 being empty, and 1 3 moves a disc onto peg
  // 3; had the 1 lifted a disc, 2 would have put it on peg 2).
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    await tab.goto(url);
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.press("4");
    await eventually(() => pixelIs(50, 244, 0xFFFFFF));
    await tab.evaluate(() => {
      for (const key of ["F1", "1"]) window.dispatchEvent(new KeyboardEvent("keydown", { key }));
    });
    await tab.keyboard.type("x213");
    check("web: F1 and 1 at once: the 1 only closes the guide",
          await eventually(() => pixelIs(370, 292, 0xFFFFFF)) && !(await pixelIs(210, 292, 0xFFFFFF)) &&
              !(await pixelIs(62, 82, 0x000000)));
    await context.close();
  }

  // The visual bell, ticked under the picture: each beep flashes the area around the picture
  // (the stage turns white for 0.1 s; every change of its look is recorded as the page shows
  // it), the picture itself unchanged; a paused replay is marked beside the picture.
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.addInitScript(() => {
      window.flashes = 0;
      document.addEventListener("DOMContentLoaded", () => {
        const stage = document.getElementById("stage");
        new MutationObserver(() => {
          if (getComputedStyle(stage).backgroundColor === "rgb(255, 255, 255)") window.flashes++;
        }).observe(stage, { attributes: true });
      });
    });
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    const flashes = () => tab.evaluate(() => window.flashes);
    const markShown = () => tab.evaluate(() => {
      const mark = document.getElementById("paused");
      const box = mark.getBoundingClientRect(), picture = document.getElementById("screen").getBoundingClientRect();
      return getComputedStyle(mark).visibility === "visible" && box.height > 0 &&
             (box.top >= picture.bottom || box.left >= picture.right);
    });
    await tab.goto(url);
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    // Each prompt beeps before it shows: once the lifted disc is seen, the beeps have come.
    await tab.keyboard.type("x41");
    await eventually(() => pixelIs(50, 244, 0xAAAAAA));
    check("visual bell off: the beeps flash nothing", (await flashes()) === 0);
    await tab.keyboard.press("0");
    await tab.click("#visual-bell");
    await tab.keyboard.press("1");
    check("visual bell on: a beep flashes the area around the picture",
          await eventually(async () => (await flashes()) > 0));
    check("visual bell on: the flash ends", await eventually(() => tab.evaluate(
        () => getComputedStyle(document.getElementById("stage")).backgroundColor !== "rgb(255, 255, 255)")));
    check("visual bell on: the picture is untouched", await pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.press("3");
    await eventually(() => pixelIs(370, 292, 0xFFFFFF));
    check("visual bell on: no pause mark before the pause", !(await markShown()));
    await tab.keyboard.type("5 ");
    check("visual bell on: a paused replay is marked beside the picture", await eventually(markShown));
    await tab.click("#visual-bell");
    check("the box unticked during the pause: the mark goes",
          await eventually(async () => !(await markShown())));
    await tab.click("#visual-bell");
    check("ticked again during the pause: the mark is back", await eventually(markShown));
    await tab.keyboard.press(" ");
    check("visual bell on: the mark goes when the replay goes on",
          await eventually(async () => !(await markShown())));
    await tab.reload();
    check("the visual bell stays ticked after a reload",
          await tab.evaluate(() => document.getElementById("visual-bell").checked));
    await context.close();
  }

  // What a screen reader gets. At each of the five waits the prompt reaches Chromium's own
  // accessibility tree through the polite live region, once; axe-core finds no violation with
  // the touch keys shown; every control's edge stands out 3:1 from what lies around it.
  {
    const context = await browser.newContext({ hasTouch: true, isMobile: true,
                                               viewport: { width: 412, height: 915 } });
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    // The live region in the accessibility tree: its live setting and each paragraph's text.
    const liveRegion = async (session = cdp) => {
      const { nodes } = await session.send("Accessibility.getFullAXTree");
      const byId = new Map(nodes.map((n) => [n.nodeId, n]));
      const log = nodes.find((n) => n.role && n.role.value === "log");
      if (!log) return null;
      const textOf = (node) => {
        if (node.role && node.role.value === "StaticText") return node.name ? node.name.value : "";
        return (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join("");
      };
      const live = (log.properties || []).find((p) => p.name === "live");
      return { live: live ? live.value.value : "",
               paragraphs: (log.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(textOf) };
    };
    const count = (text, part) => text.split(part).length - 1;
    const waits = [
      ["disc-count question", null, "円盤の数を入力して！（２・４・６・８枚）?"],
      ["first prompt", "4", "移動する 円盤の棒番号 または 操作番号を 入力して！"],
      ["destination prompt", "1", "移動先の 棒番号を 入力して！ (取消：0)"],
      // Space typed ahead: the replay pauses at the end of its first step.
      ["replay", "3125 ", "２手を復元します。スペースで一時停止、リターンで中断します。"],
      ["paused replay", null, "２手中１手目で一時停止しました。スペースで再開します。"],
    ];
    await tab.goto(url);
    for (const [name, keys, prompt] of waits) {
      if (keys) await tab.keyboard.type(keys);
      let region = null;
      const told = await eventually(async () => {
        region = await liveRegion();
        return region !== null && region.paragraphs.some((p) => p.includes(prompt));
      });
      const paragraph = told ? region.paragraphs.find((p) => p.includes(prompt)) : "";
      check(`accessibility tree, ${name}: the prompt is told once in the polite live region`,
            told && region.live === "polite" && count(paragraph, prompt) === 1,
            JSON.stringify(region));
      if (name === "first prompt") {
        check("accessibility tree: the board in words comes with it",
              region.paragraphs.some((p) => p.includes("棒１：２ ２ １ １　棒２：なし　棒３：なし　手数：０")));
      }
    }
    await tab.keyboard.press(" ");
    // The replay goes on to its end: the first prompt is told again.
    await eventually(async () => {
      const region = await liveRegion();
      return region !== null && region.paragraphs[region.paragraphs.length - 1].includes(waits[1][2]);
    });
    // Keyboard only: Alt+V ticks the visual-bell box, and the keys that follow go to the game.
    await tab.keyboard.press("Alt+KeyV");
    check("keyboard only: Alt+V ticks the visual-bell box",
          await eventually(() => tab.evaluate(() => document.getElementById("visual-bell").checked)));
    await tab.keyboard.press("7");
    check("keyboard only: the game still gets its keys (7 restarts: the board of no moves after the replay's end)",
          await eventually(async () => {
            const region = await liveRegion();
            const told = region === null ? "" : region.paragraphs.join("\n");
            return told.lastIndexOf("棒１：２ ２ １ １　棒２：なし　棒３：なし　手数：０") > told.lastIndexOf("復元が終わりました。");
          }));
    check("the live region is marked Japanese", await tab.evaluate(
        () => document.getElementById("said").lang === "ja" && document.documentElement.lang === "ja"));
    check("the touch keys are one group", await tab.evaluate(
        () => document.getElementById("keys").getAttribute("role") === "group"));

    // axe-core: with the touch keys shown, and on a desktop screen.
    const axe = async (page) => {
      await page.addScriptTag({ path: axeSource });
      return page.evaluate(async () => (await window.axe.run(document)).violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
    };
    const touchViolations = await axe(tab);
    check("axe-core: no violation, touch keys shown", touchViolations.length === 0, touchViolations.join("; "));
    // Control edges: each visible button's border against the background around it.
    const edges = await tab.evaluate(() => {
      const rgb = (text) => (text.match(/[\d.]+/g) || []).map(Number);
      const luminance = ([r, g, b]) => [r, g, b].map((c) => {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
      const ratio = (a, b) => {
        const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (hi + 0.05) / (lo + 0.05);
      };
      const behind = (element) => {
        for (let e = element.parentElement; e; e = e.parentElement) {
          const colour = rgb(getComputedStyle(e).backgroundColor);
          if (colour.length === 3 || colour[3] > 0) return colour.slice(0, 3);
        }
        return [255, 255, 255];
      };
      return [...document.querySelectorAll("button")].filter((b) => b.getClientRects().length > 0)
          .map((b) => ({ name: b.getAttribute("aria-label") || b.textContent,
                         ratio: ratio(rgb(getComputedStyle(b).borderTopColor).slice(0, 3), behind(b)) }));
    });
    check("every shown control's edge stands out at least 3:1", edges.length >= 13 && edges.every((e) => e.ratio >= 3),
          JSON.stringify(edges.filter((e) => e.ratio < 3)));
    await context.close();

    // A desktop screen, the game in English.
    const desktop = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await desktop.addInitScript(() => localStorage.setItem("netta.lang", "en"));
    await desktop.goto(url);
    await eventually(() => canvasPixelIs(desktop, 0, 0, 0x55FFFF));
    await desktop.keyboard.press("4");
    const english = await desktop.context().newCDPSession(desktop);
    const prompt = "Lift a disc: type its peg or a command number.";
    check("English: the prompt in the live region, marked English", await eventually(async () => {
      const region = await liveRegion(english);
      return region !== null && region.paragraphs.some((p) => p.includes(prompt));
    }) && await desktop.evaluate(() => document.getElementById("said").lang === "en"));
    const desktopViolations = await axe(desktop);
    check("axe-core: no violation, desktop", desktopViolations.length === 0, desktopViolations.join("; "));
    await desktop.close();
  }

  // The live region over a whole 4-disc game in each language, as a screen reader is handed it:
  // every element added to it, in order, is one line of the game's, the same lines the
  // terminal's screen-reader mode writes (a refused count, an empty peg, the disc's own peg, a
  // key the prompt does not take, a disc that does not fit, a put back, each lift and put, the
  // completion, F3's board and F4's reply again), each element in the game's language and the
  // page too; F3 and F4 reach the game, not the browser; axe-core finds no violation after it.
  // A stored netta.verbosity of "full" adds the whole board after each move.
  {
    const games = {
      ja: [
        [null, ["円盤の数を入力して！（２・４・６・８枚）?", "操作番号 ５：復元 ６：１つ前 ７：最初から ８：枚数変更 ９：終了"]],
        ["3", ["円盤の数ではありません。", "円盤の数を入力して！（２・４・６・８枚）?"]],
        ["4", ["棒１：２ ２ １ １　棒２：なし　棒３：なし　手数：０",
               "各棒の円盤は下から順に大きさで言います。１が一番小さい円盤です。", "円盤の数は、 4 枚",
               "移動する 円盤の棒番号 または 操作番号を 入力して！"]],
        ["2", ["棒２には円盤がありません。"]],
        ["1", ["棒１の大きさ１。", "移動先の 棒番号を 入力して！ (取消：0)"]],
        ["1", ["その円盤を持ち上げた棒です。"]],
        ["7", ["ここでは使えないキーです。"]],
        ["2", ["棒２へ：１。"]],
        ["1", ["棒１の大きさ１。"]], ["2", ["棒２へ：１ １。"]],
        ["1", ["棒１の大きさ２。"]], ["2", ["大きさ２は大きさ１の上に置けません。"]],
        ["0", ["棒１に戻しました。"]],
        ["1", ["棒１の大きさ２。"]], ["3", ["棒３へ：２。"]],
        ["1", ["棒１の大きさ２。"]], ["3", ["棒３へ：２ ２。"]],
        ["2", ["棒２の大きさ１。"]], ["3", ["棒３へ：２ ２ １。"]],
        ["2", ["棒２の大きさ１。"]], ["3", ["棒３へ：２ ２ １ １。", "おめでとう！ 6 回で完成です！ すばらしいい"]],
        ["F3", ["棒１：なし　棒２：なし　棒３：２ ２ １ １　手数：６"]],
        ["F4", ["棒１：なし　棒２：なし　棒３：２ ２ １ １　手数：６"]],
      ],
      en: [
        [null, ["How many discs (2, 4, 6 or 8)?", "Commands 5: Replay 6: Take back 7: Restart 8: New count 9: Quit"]],
        ["3", ["That is not a disc count.", "How many discs (2, 4, 6 or 8)?"]],
        ["4", ["peg 1: 2 2 1 1, peg 2: empty, peg 3: empty, moves: 0",
               "Each peg's discs are told from the bottom up by size; 1 is the smallest.", "Discs in play: 4",
               "Lift a disc: type its peg or a command number."]],
        ["2", ["Peg 2 is empty."]],
        ["1", ["Size 1 from peg 1.", "Now type the peg to put it on (0: cancel)"]],
        ["1", ["That is the peg the disc came from."]],
        ["7", ["Not a key at this prompt."]],
        ["2", ["To peg 2: 1."]],
        ["1", ["Size 1 from peg 1."]], ["2", ["To peg 2: 1 1."]],
        ["1", ["Size 2 from peg 1."]], ["2", ["Size 2 does not fit on size 1."]],
        ["0", ["Put back on peg 1."]],
        ["1", ["Size 2 from peg 1."]], ["3", ["To peg 3: 2."]],
        ["1", ["Size 2 from peg 1."]], ["3", ["To peg 3: 2 2."]],
        ["2", ["Size 1 from peg 2."]], ["3", ["To peg 3: 2 2 1."]],
        ["2", ["Size 1 from peg 2."]], ["3", ["To peg 3: 2 2 1 1.", "Well done! Solved in 6 moves. Wonderful!"]],
        ["F3", ["peg 1: empty, peg 2: empty, peg 3: 2 2 1 1, moves: 6"]],
        ["F4", ["peg 1: empty, peg 2: empty, peg 3: 2 2 1 1, moves: 6"]],
      ],
    };
    // Every element the live region is given, as it is given, and whether the page kept F3 and
    // F4 from the browser.
    const recording = () => {
      window.told = [];
      window.browserKeys = [];
      document.addEventListener("DOMContentLoaded", () => {
        new MutationObserver((changes) => {
          for (const change of changes) {
            for (const node of change.addedNodes) window.told.push({ text: node.textContent, lang: node.lang });
          }
        }).observe(document.getElementById("said"), { childList: true });
      });
      window.addEventListener("load", () => window.addEventListener("keydown", (event) => {
        if (event.key === "F3" || event.key === "F4") window.browserKeys.push(!event.defaultPrevented);
      }));
    };
    for (const [lang, game] of Object.entries(games)) {
      const context = await browser.newContext();
      const tab = await context.newPage();
      await tab.addInitScript(recording);
      await tab.addInitScript((lang) => localStorage.setItem("netta.lang", lang), lang);
      await tab.goto(url);
      const told = () => tab.evaluate(() => window.told);
      let expected = [];
      let kept = true;
      for (const [key, lines] of game) {
        if (key) await tab.keyboard.press(key);
        expected = expected.concat(lines);
        // Each key's reply waited for before the next key: the game is never typed ahead of.
        kept = kept && await eventually(async () => (await told()).length >= expected.length);
      }
      const got = await told();
      check(`live region, ${lang}: a 4-disc game told line by line, one element a line, as the terminal tells it`,
            kept && JSON.stringify(got.map((t) => t.text)) === JSON.stringify(expected),
            JSON.stringify(got.map((t) => t.text)));
      check(`live region, ${lang}: every element in the game's language, and the page too`,
            got.length > 0 && got.every((t) => t.lang === lang) &&
            await tab.evaluate((lang) => document.documentElement.lang === lang, lang), JSON.stringify(got.map((t) => t.lang)));
      const title = { ja: "ミルフの ネッタ", en: "Mirufu no Netta (ミルフの ネッタ)" }[lang];
      check(`${lang}: the page's title is the window's, "${title}"`, (await tab.title()) === title, await tab.title());
      check(`live region, ${lang}: F3 and F4 reach the game, not the browser`,
            JSON.stringify(await tab.evaluate(() => window.browserKeys)) === "[false,false]");
      await tab.addScriptTag({ path: axeSource });
      const violations = await tab.evaluate(async () => (await window.axe.run(document)).violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
      check(`axe-core: no violation after the ${lang} game`, violations.length === 0, violations.join("; "));
      await context.close();
    }
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.addInitScript(recording);
    await tab.addInitScript(() => {
      localStorage.setItem("netta.lang", "en");
      localStorage.setItem("netta.verbosity", "full");
    });
    await tab.goto(url);
    await tab.keyboard.type("412");
    check("live region, netta.verbosity full: the whole board after a move", await eventually(async () => {
      const lines = (await tab.evaluate(() => window.told)).map((t) => t.text);
      return lines.includes("peg 1: 2 2 1, peg 2: 1, peg 3: empty, moves: 1");
    }));
    await context.close();
  }

  // The visual bell under a refused key every 125 ms: three flashes a second at most, the
  // faster beeps merged into longer flashes (each flash's start recorded as the page shows it).
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.addInitScript(() => {
      window.flashStarts = [];
      document.addEventListener("DOMContentLoaded", () => {
        const stage = document.getElementById("stage");
        let white = false;
        new MutationObserver(() => {
          const now = getComputedStyle(stage).backgroundColor === "rgb(255, 255, 255)";
          if (now && !white) window.flashStarts.push(performance.now());
          white = now;
        }).observe(stage, { attributes: true });
      });
    });
    await tab.goto(url);
    await eventually(() => canvasPixelIs(tab, 0, 0, 0x55FFFF));
    await tab.click("#visual-bell");
    const before = await tab.evaluate(() => window.flashStarts.length);
    const started = Date.now();
    for (let i = 0; i < 16; i++) {
      const due = started + i * 125;  // the player's rhythm, not a wait for the page
      if (due > Date.now()) await new Promise((r) => setTimeout(r, due - Date.now()));
      await tab.keyboard.press("x");
    }
    await eventually(() => tab.evaluate(
        () => getComputedStyle(document.getElementById("stage")).backgroundColor !== "rgb(255, 255, 255)"));
    const starts = (await tab.evaluate(() => window.flashStarts)).slice(before);
    let most = 0;
    for (let i = 0; i < starts.length; i++) {
      most = Math.max(most, starts.filter((t) => t >= starts[i] && t - starts[i] < 1000).length);
    }
    console.log(`page: ${starts.length} flashes for 16 beeps, at most ${most} in a second`);
    check("visual bell: a burst of beeps flashes 3 times a second at most",
          starts.length >= 2 && starts.length < 16 && most <= 3, `(${starts.length}, ${most})`);
    await context.close();
  }

  // A game in progress survives a reload: the kept game is offered by a button outside the
  // picture, and played on with the same picture; a damaged one is set aside with one line.
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    const pictureHash = () => canvasHash(tab);
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    const kept = () => tab.evaluate(() => localStorage.getItem("netta.game") || "");
    const offered = () => tab.evaluate(() => {
      const box = document.getElementById("resume").getBoundingClientRect();
      const picture = document.getElementById("screen").getBoundingClientRect();
      return box.height > 0 && (box.top >= picture.bottom || box.left >= picture.right);
    });
    await tab.goto(url);
    check("reload: the board appears", await eventually(() => pixelIs(0, 0, 0x55FFFF)));
    check("reload: nothing kept, no resume button", !(await offered()));
    await tab.keyboard.type("413");
    check("reload: the move is made", await eventually(() => pixelIs(370, 292, 0xFFFFFF)));
    await tab.keyboard.type("12");
    check("reload: each move is kept in local storage",
          await eventually(async () => (await kept()).includes("moves 2\n1 3\n1 2\n")));
    let before = 0;
    await eventually(async () => { const h = await pictureHash(); const same = h === before; before = h; return same; });
    await tab.reload();
    check("reload: the page starts afresh, at the disc-count question",
          await eventually(() => pixelIs(0, 0, 0x55FFFF)) && !(await pixelIs(370, 292, 0xFFFFFF)));
    check("reload: the resume button is offered outside the picture", await eventually(offered));
    await tab.click("#resume");
    check("resume: the same picture as before the reload",
          await eventually(async () => (await pictureHash()) === before));
    check("resume: the button is gone", !(await offered()));
    await tab.keyboard.press("6");
    check("resume: take back reaches the game before the reload, and is kept",
          await eventually(async () => (await kept()).includes("moves 1\n1 3\n")));
    await tab.evaluate(() => localStorage.setItem("netta.game", "netta game 1\ndiscs 4\nmoves 1\n2 3\n"));
    await tab.reload();
    const status = () => tab.evaluate(() => document.getElementById("status").textContent);
    check("a damaged kept game: one line, and a new game",
          await eventually(async () => (await status()).includes("a move from an empty peg")));
    check("a damaged kept game: set aside, not offered",
          (await tab.evaluate(() => [localStorage.getItem("netta.game"), localStorage.getItem("netta.game.bad")]))
              .join("|") === "|netta game 1\ndiscs 4\nmoves 1\n2 3\n" && !(await offered()));

    // A fresh start never destroys an unfinished kept game: its first move sets that game aside
    // (one generation), says so, and the button then goes back to it; playing on with it sets
    // the fresh game aside in turn.
    const older = "netta game 1\ndiscs 4\nmoves 1\n1 3\n";
    const storedPair = () => tab.evaluate(() => [localStorage.getItem("netta.game") || "",
                                                 localStorage.getItem("netta.game.previous") || ""]);
    await tab.evaluate((text) => { localStorage.setItem("netta.game", text); localStorage.removeItem("netta.game.previous"); }, older);
    await tab.reload();
    check("fresh start beside a kept game: the resume button is offered", await eventually(offered));
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.type("412");
    check("fresh start: its first move sets the kept game aside, whole",
          await eventually(async () => { const [game, previous] = await storedPair();
                                         return game.includes("moves 1\n1 2\n") && previous === older; }));
    check("fresh start: the page says so, and offers the previous game",
          (await status()).includes("The previous game is saved: \u201cBack to the previous game\u201d (Alt+R) continues it.") && await offered() &&
          (await tab.locator("#resume").textContent()).includes("Back to the previous game"));
    const fresh = (await storedPair())[0];
    const reloadedToPrevious = tab.waitForEvent("load");
    await tab.click("#resume");
    await reloadedToPrevious;
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.type("12");
    check("the previous game plays on, and the fresh one is set aside in its place",
          await eventually(async () => { const [game, previous] = await storedPair();
                                         return game.includes("discs 4\nmoves 2\n1 3\n1 2\n") &&
                                                previous === fresh; }));
    await context.close();
  }

  // The language switch under the picture: English at once (the page is loaded again and plays
  // on with the game in progress), an English game to its completion box pixel for pixel as the
  // native English game shows it, the English pause mark, the choice kept across visits, and
  // back to 日本語.
  if (frameHash) {
    const context = await browser.newContext();
    const tab = await context.newPage();
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    const native = (english, keys) =>
        parseInt(execFileSync(frameHash, [...(english ? ["--lang=en"] : []), keys]).toString(), 16);
    const shows = (hash) => eventually(async () => (await canvasHash(tab)) === hash);
    const pressed = () => tab.evaluate(() =>
        [...document.querySelectorAll("#language button")]
            .filter((b) => b.getAttribute("aria-pressed") === "true").map((b) => b.textContent).join(","));
    await tab.goto(url);
    check("language: Japanese at first", await shows(native(false, "")));
    check("language: 日本語 is the one pressed", (await pressed()) === "日本語", await pressed());
    await tab.keyboard.type("413");
    check("language: a move in Japanese", await shows(native(false, "413")));
    await tab.click('#language [data-lang="en"]');
    check("language: English at once, playing on with the game in progress",
          await shows(native(true, "413")));
    check("language: English is the one pressed", (await pressed()) === "English", await pressed());
    await tab.keyboard.type("821212");
    check("language: an English game to its completion box, as the native English game shows it",
          await shows(native(true, "413821212")));
    await tab.click("#visual-bell");
    await tab.keyboard.type("5 ");
    check("language: the pause mark in English", await eventually(() => tab.evaluate(() => {
      const mark = document.getElementById("paused");
      return getComputedStyle(mark).visibility === "visible" && mark.textContent === "Paused";
    })));
    await tab.keyboard.press(" ");
    await tab.reload();
    check("language: still English after a reload", await shows(native(true, "")));
    await tab.click('#language [data-lang="ja"]');
    check("language: back to 日本語", await shows(native(false, "")));
    check("language: 日本語 pressed again", (await pressed()) === "日本語", await pressed());
    await context.close();
  }

  // The language switch never loses a game: right after solving (the solved game can still be
  // taken back), during a paused replay, and after going back to the previous game before any
  // move there (the game shown stays the one played on, the other stays set aside).
  if (frameHash) {
    const context = await browser.newContext();
    const tab = await context.newPage();
    const native = (english, keys) =>
        parseInt(execFileSync(frameHash, [...(english ? ["--lang=en"] : []), keys]).toString(), 16);
    const shows = (hash) => eventually(async () => (await canvasHash(tab)) === hash);
    const pixelIs = (x, y, colour) => canvasPixelIs(tab, x, y, colour);
    const toLanguage = async (lang) => {
      const loaded = tab.waitForEvent("load");
      await tab.click(`#language [data-lang="${lang}"]`);
      await loaded;
    };
    const storedPair = () => tab.evaluate(() => [localStorage.getItem("netta.game") || "",
                                                 localStorage.getItem("netta.game.previous") || ""]);
    await tab.goto(url);
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.type("21212");
    await eventually(() => pixelIs(30, 70, 0xAA00AA));  // solved: the congratulation box
    await toLanguage("en");
    check("switch right after solving: the solved position, in English",
          await eventually(async () => (await pixelIs(190, 292, 0xFFFFFF)) && (await pixelIs(30, 292, 0x5555FF))));
    await tab.keyboard.press("6");
    check("... and the solved game can still be taken back", await eventually(
        async () => (await pixelIs(190, 292, 0xFFFFFF)) && (await pixelIs(30, 292, 0xFFFFFF))));
    await tab.keyboard.type("7");  // a new game of the same count, to leave nothing solved kept
    await tab.evaluate(() => { localStorage.removeItem("netta.game"); localStorage.removeItem("netta.game.previous"); });
    await tab.reload();
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.type("413");
    await shows(native(true, "413"));
    await tab.keyboard.type("5 ");  // a replay, paused
    await toLanguage("ja");
    check("switch during a paused replay: the game plays on, in Japanese", await shows(native(false, "413")));

    const older = "netta game 1\ndiscs 4\nmoves 1\n1 3\n";
    await tab.evaluate((text) => { localStorage.setItem("netta.game", text); localStorage.removeItem("netta.game.previous"); }, older);
    await tab.reload();
    await eventually(() => pixelIs(0, 0, 0x55FFFF));
    await tab.keyboard.type("412");  // a fresh game: the older one is set aside
    await eventually(async () => (await storedPair())[1] === older);
    const fresh = (await storedPair())[0];
    const back = tab.waitForEvent("load");
    await tab.click("#resume");  // back to the previous game
    await back;
    await shows(native(false, "413"));
    await toLanguage("en");
    check("switch after going back to the previous game, before a move: that game, in English",
          await shows(native(true, "413")));
    check("... the fresh game still set aside", (await storedPair()).join("|") === `${fresh}|${older}`,
          JSON.stringify(await storedPair()));
    await tab.keyboard.type("12");
    check("... and a move there sets the fresh game aside in its turn", await eventually(async () => {
      const [game, previous] = await storedPair();
      return game.includes("discs 4\nmoves 2\n1 3\n1 2\n") && previous === fresh;
    }));
    await tab.evaluate(() => localStorage.setItem("netta.lang", "ja"));
    await context.close();
  }

  // Where the page puts everything, as the player's screen shows it: the visual viewport, the
  // picture (its box, and the canvas's own size), the touch keys, the line of controls, each
  // control where the player finds it (scrolled into view along that line, if need be) and the
  // messages.
  const layoutOf = (tab) => tab.evaluate(() => {
    const view = window.visualViewport;
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const shown = (element) => getComputedStyle(element).display !== "none" && element.getBoundingClientRect().width > 0;
    const canvas = document.getElementById("screen");
    const bar = document.getElementById("under"), stage = document.getElementById("stage");
    // Each control with the line scrolled along as far as it takes to show it whole.
    const controls = [...document.querySelectorAll("#resume, #under label, #show-keys, #share, #share-address, #language button")]
        .filter(shown).map((c) => {
      bar.scrollLeft = Math.max(0, c.getBoundingClientRect().right - bar.getBoundingClientRect().left + bar.scrollLeft -
                                   bar.clientWidth);
      return { ...box(c), id: c.id };
    });
    const scrolled = stage.scrollTop !== 0 || stage.scrollLeft !== 0 || window.scrollX !== 0 || window.scrollY !== 0;
    bar.scrollLeft = 0;
    const status = document.getElementById("status");
    return {
      view: { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height, scale: view.scale },
      dpr: window.devicePixelRatio, picture: box(canvas), backing: [canvas.width, canvas.height],
      keys: [...document.querySelectorAll("#keys button")].filter(shown).map(box),
      bar: box(bar), controls, scrolled, status: status.childElementCount > 0 ? box(status) : null,
      resumeShown: shown(document.getElementById("resume")),
    };
  });
  const inView = (r, view) => r.left >= view.left - 0.01 && r.top >= view.top - 0.01 &&
                               r.right <= view.left + view.width + 0.01 && r.bottom <= view.top + view.height + 0.01;
  const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.01 &&
                            Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.01;
  // Device pixels per picture pixel, and whether the canvas sits on whole device pixels.
  const deviceScale = (l) => (l.picture.width * l.dpr) / 640;
  // Within the browser's layout units (1/64 of a CSS pixel), which it snaps to device pixels.
  const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;
  const big = (r) => r.width >= 44 - 0.01 && r.height >= 44 - 0.01;
  // The checks every layout must pass; returns whether all did.
  const checkLayout = (name, l, keys) => {
    let ok = true;
    const expect = (what, good, detail) => { check(`${name}: ${what}`, good, detail); ok = ok && good; };
    expect("the page is not zoomed", Math.abs(l.view.scale - 1) < 1e-6, `(${l.view.scale})`);
    expect("the whole picture is inside the visual viewport", inView(l.picture, l.view), JSON.stringify(l.picture));
    const scale = deviceScale(l);
    expect("a whole number of device pixels per picture pixel from 2 on", scale < 2 || whole(scale), `(${scale})`);
    expect("the picture on whole device pixels", whole(l.picture.left * l.dpr) && whole(l.picture.top * l.dpr) &&
           whole(l.picture.width * l.dpr) && whole(l.picture.height * l.dpr), JSON.stringify(l.picture));
    expect("the canvas holds the picture at its shown size below 1, else at 640 x 400",
           scale < 1 ? Math.abs(l.backing[0] - l.picture.width * l.dpr) < 0.05 : l.backing.join("x") === "640x400",
           l.backing.join("x"));
    expect("the line of controls inside the viewport, off the picture",
           inView(l.bar, l.view) && !overlap(l.bar, l.picture), JSON.stringify(l.bar));
    expect("every control of the page in view on that line (scrolled along it if need be), 44 px each way, " +
           "nothing else moved", l.controls.length >= 3 && !l.scrolled &&
           l.controls.every((c) => inView(c, l.view) && inView(c, { ...l.bar, left: l.bar.left - 0.5, width: l.bar.width + 1 }) && big(c)), JSON.stringify(l.controls));
    if (keys) {
      expect("14 touch keys", l.keys.length === 14, `(${l.keys.length})`);
      expect("every touch key wholly inside the viewport, at least 44 px each way",
             l.keys.every((k) => inView(k, l.view) && big(k)),
             JSON.stringify(l.keys.filter((k) => !inView(k, l.view) || !big(k))));
      expect("no touch key on the picture, on the line of controls or on another key",
             l.keys.every((k, i) => !overlap(k, l.picture) && !overlap(k, l.bar) &&
                                    l.keys.every((o, j) => i === j || !overlap(k, o))));
    } else {
      expect("no touch keys unless asked for, without a touch screen", l.keys.length === 0);
    }
    if (l.status) {
      expect("the messages inside the viewport, off the keys and the controls",
             inView(l.status, l.view) && !overlap(l.status, l.bar) && l.keys.every((k) => !overlap(k, l.status)),
             JSON.stringify(l.status));
    }
    return ok;
  };
  const boardShown = (tab) => tab.waitForFunction(() => {
    const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 1, 1).data;
    return d[0] === 0x55 && d[1] === 0xff && d[2] === 0xff;
  }, null, { timeout: 20000 }).then(() => true, () => false);
  // The layout once it has settled for a viewport of this size (a resize is handled by events).
  const settled = async (tab, width, height) => {
    let last = null;
    await eventually(async () => {
      const l = await layoutOf(tab);
      const same = last !== null && JSON.stringify(l) === JSON.stringify(last);
      last = l;
      return same && (width === null ||
                      Math.abs(l.view.width * l.view.scale - width) < 1 && Math.abs(l.view.height * l.view.scale - height) < 1);
    });
    return last;
  };
  const kept = "netta game 1\ndiscs 4\nmoves 1\n1 3\n";

  // Every phone and screen, both ways, with the Resume button shown and hidden; every phone
  // turned upright, sideways, upright, sideways, upright in the middle of a game.
  const phones = [[320, 568], [360, 640], [360, 800], [390, 844], [412, 915]];
  const screens = [];
  for (const [w, h] of phones) {
    for (const dpr of [1, 2, 3]) {
      screens.push({ width: w, height: h, dpr, touch: true, turn: true });
      screens.push({ width: h, height: w, dpr, touch: true });
    }
  }
  screens.push({ width: 768, height: 1024, dpr: 2, touch: true }, { width: 1024, height: 768, dpr: 2, touch: true });
  for (const [w, h] of [[1366, 768], [1920, 1080]]) {
    for (const dpr of [1, 1.5]) screens.push({ width: w, height: h, dpr, touch: false });
  }
  screens.push({ width: 3840, height: 2160, dpr: 2, touch: false });
  // A 1920 x 1080 desk screen at browser zooms from 50 % to 300 % (the pixel ratio is the zoom).
  for (const zoom of [0.5, 2 / 3, 0.8, 0.9, 1.1, 1.25, 1.75, 3]) {
    screens.push({ width: Math.round(1920 / zoom), height: Math.round(1080 / zoom), dpr: zoom, touch: false });
  }
  let layoutsChecked = 0;
  for (const { width, height, dpr, touch, turn } of screens) {
    const name = `${width}x${height}@${dpr}${touch ? " touch" : ""}`;
    const context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch,
    });
    const tab = await context.newPage();
    await tab.goto(url);
    if (!(await boardShown(tab))) check(`${name}: the board is drawn`, false);
    const fresh = await settled(tab, width, height);
    checkLayout(name, fresh, touch);
    check(`${name}: the picture uses the room it has`,
          fresh.picture.width >= 0.5 * width || fresh.picture.height >= 0.4 * height, JSON.stringify(fresh.picture));
    if (turn) {
      // A move first, so that the game is under way while the phone turns.
      await tab.keyboard.type("413");
      await eventually(() => tab.evaluate(() => (localStorage.getItem("netta.game") || "").includes("moves 1")));
      let sequenceOk = true;
      for (const [w, h, way] of [[height, width, "sideways"], [width, height, "upright"], [height, width, "sideways"],
                                 [width, height, "upright"]]) {
        await tab.setViewportSize({ width: w, height: h });
        sequenceOk = checkLayout(`${name} turned ${way}`, await settled(tab, w, h), true) && sequenceOk;
      }
      const after = await settled(tab, width, height);
      check(`${name}: after upright-sideways-upright-sideways-upright the page scale is 1`, after.view.scale === 1);
      check(`${name}: ... and the layout is a fresh load's`,
            JSON.stringify(after) === JSON.stringify(fresh), `${JSON.stringify(after)} vs ${JSON.stringify(fresh)}`);
      await tab.evaluate(() => localStorage.removeItem("netta.game"));
    }
    // With the Resume button.
    await tab.evaluate((text) => localStorage.setItem("netta.game", text), kept);
    await tab.reload();
    await boardShown(tab);
    const offered = await settled(tab, width, height);
    check(`${name}, resume offered: the button shows`, offered.resumeShown);
    checkLayout(`${name}, resume offered`, offered, touch);
    layoutsChecked += 2;
    await context.close();
  }
  console.log(`layouts checked: ${layoutsChecked}`);

  // Small and short screens: each phone upright and sideways, whole, under a 56-px URL bar, and
  // with an on-screen keyboard taking 40 % of what is left (the smallest, 568 x 158, under 260
  // px of visible height). Everything must be reachable and 44 px, and a message (here a damaged
  // kept game's) must leave the picture as it was.
  const phonesToTurn = [[320, 568, 2], [320, 533, 1.5], [344, 882, 3], [360, 640, 3], [375, 667, 2],
                        [390, 844, 3], [412, 915, 2.625]];
  const shortScreens = [];
  for (const [w, h, dpr] of phonesToTurn) {
    for (const [across, high] of [[w, h], [h, w]]) {
      for (const [what, visible] of [["whole", high], ["URL bar", high - 56], ["URL bar and keyboard", Math.round(0.6 * (high - 56))]]) {
        shortScreens.push({ width: across, height: visible, dpr, what });
      }
    }
  }
  const pictureScales = [];
  for (const { width, height, dpr, what } of shortScreens) {
    const name = `${width}x${height}@${dpr} (${what})`;
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    const plain = await settled(tab, width, height);
    checkLayout(name, plain, true);
    await tab.evaluate(() => localStorage.setItem("netta.game", "netta game 1\ndiscs 4\nmoves 1\n2 3\n"));
    await tab.reload();
    await boardShown(tab);
    await eventually(() => tab.evaluate(() => document.querySelectorAll("#status p").length === 2));
    const told = await settled(tab, width, height);
    checkLayout(`${name}, a message shown`, told, true);
    check(`${name}, a message shown: the picture as without it`, told.status !== null &&
          JSON.stringify(told.picture) === JSON.stringify(plain.picture), JSON.stringify([told.picture, plain.picture]));
    pictureScales.push(told.picture.width / 640);
    await context.close();
  }
  console.log(`short screens checked: ${shortScreens.length}; picture scales ${Math.min(...pictureScales).toFixed(2)}-` +
              `${Math.max(...pictureScales).toFixed(2)} CSS px per picture pixel`);

  // Exact pixels. A whole-number scale: a 1-px checkerboard through the page's own drawing, and
  // every device pixel of the picture, as the screen shows it, the colour of its picture pixel.
  // Below 1: one-pixel lines, each still seen after the averaging, and shown 1:1.
  // The whole viewport as the screen shows it, one device pixel a pixel (a clip would be
  // placed by the browser at a fraction of a device pixel and resampled).
  const shotPixels = async (tab) => {
    const png = (await tab.screenshot({ scale: "device" })).toString("base64");
    return { clip: { x: 0, y: 0 }, png };
  };
  // Emulated pixel ratios, and real ones (a browser started at that ratio, its window of that
  // size: emulation can snap a canvas to whole CSS px where a real screen does not).
  for (const [width, height, dpr, touch, real] of [[800, 700, 1.75, false, true], [800, 600, 2.625, false, true],
                                             [1024, 768, 3, false, true],
                                             [1400, 1000, 1, false], [1366, 768, 1.5, false], [800, 600, 1.75, false],
                                             [1024, 768, 2, true], [800, 600, 2.625, false], [844, 390, 3, true],
                                             [360, 640, 1, true], [568, 320, 1, true], [320, 568, 2, true],
                                             [2880, 1620, 2 / 3, false]]) {
    const name = `pixels at ${width}x${height}@${dpr}${real ? " (a real ratio)" : ""}`;
    const own = real ? await chromium.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      args: ["--disable-gpu", `--force-device-scale-factor=${dpr}`, `--window-size=${width},${height}`],
    }) : null;
    const context = real ? await own.newContext({ viewport: null })
                         : await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch });
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    const l = await settled(tab, real ? null : width, real ? null : height);
    const scale = deviceScale(l);
    const shrunk = scale < 1;
    await tab.evaluate((lines) => {
      const pattern = new Uint8ClampedArray(640 * 400 * 4);
      for (let y = 0; y < 400; y++) {
        for (let x = 0; x < 640; x++) {
          // Lines: upright ones in the upper half, level ones in the lower half.
          const white = lines ? (y < 200 ? x % 7 === 3 : y % 7 === 3) : (x + y) % 2 === 1;
          pattern.fill(white ? 255 : 0, (y * 640 + x) * 4, (y * 640 + x) * 4 + 3);
          pattern[(y * 640 + x) * 4 + 3] = 255;
        }
      }
      Module.netta.show(pattern);
    }, shrunk);
    const { clip, png } = await shotPixels(tab);
    const result = await tab.evaluate(async ({ png, clip, dpr, picture, shrunk }) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const board = new OffscreenCanvas(bitmap.width, bitmap.height);
      const c = board.getContext("2d");
      c.drawImage(bitmap, 0, 0);
      const shot = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const ox = Math.round((picture.left - clip.x) * dpr), oy = Math.round((picture.top - clip.y) * dpr);
      const w = Math.round(picture.width * dpr), h = Math.round(picture.height * dpr);
      const at = (x, y) => shot[((oy + y) * bitmap.width + ox + x) * 4];
      let wrong = 0, first = "";
      if (!shrunk) {
        const n = w / 640;
        // The picture, and a ring of one device pixel around it that is the page's background.
        for (let y = -1; y <= h; y++) {
          for (let x = -1; x <= w; x++) {
            const outside = x < 0 || y < 0 || x >= w || y >= h;
            const expected = outside ? 0x11 : (Math.floor(x / n) + Math.floor(y / n)) % 2 === 1 ? 255 : 0;
            if (at(x, y) !== expected) {
              wrong++;
              if (!first) first = `(${x},${y}) ${at(x, y)} not ${expected}`;
            }
          }
        }
        return { wrong, first };
      }
      // Shown 1:1: the screen's pixels are the canvas's own.
      const canvas = document.getElementById("screen");
      const own = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      for (let y = 0; y < h; y++) {
        for (let x = 0; x < w; x++) {
          if (Math.abs(at(x, y) - own[(y * w + x) * 4]) > 1) { wrong++; if (!first) first = `(${x},${y}) ${at(x, y)} not ${own[(y * w + x) * 4]}`; }
        }
      }
      // Every line still seen: its brightest device pixel at least 40 % of its share of one.
      const s = w / 640;
      let lost = 0;
      for (let line = 3; line < 640; line += 7) {
        const from = Math.floor(line * s), to = Math.min(w - 1, Math.floor((line + 1) * s));
        let best = 0;
        for (let y = 0; y < Math.floor(200 * s) - 1; y++) {
          for (let x = from; x <= to; x++) best = Math.max(best, own[(y * w + x) * 4]);
        }
        if (best < 0.4 * s * 255) lost++;
      }
      const sy = h / 400;
      for (let line = 206; line < 400; line += 7) {
        const from = Math.floor(line * sy), to = Math.min(h - 1, Math.floor((line + 1) * sy));
        let best = 0;
        for (let y = from; y <= to; y++) for (let x = 0; x < w; x++) best = Math.max(best, own[(y * w + x) * 4]);
        if (best < 0.4 * sy * 255) lost++;
      }
      return { wrong, first, lost };
    }, { png, clip, dpr, picture: l.picture, shrunk });
    if (shrunk) {
      check(`${name} (scale ${scale.toFixed(3)}): the canvas is shown 1:1 on device pixels`, result.wrong === 0, result.first);
      check(`${name}: averaged down, no one-pixel line is lost`, result.lost === 0, `(${result.lost} lost)`);
    } else {
      check(`${name} (scale ${scale.toFixed(3)}): every picture pixel is a square of whole device pixels, the edges clean`,
            whole(scale) && result.wrong === 0, `(${result.wrong} wrong; ${result.first})`);
    }
    await context.close();
    if (own) await own.close();
  }

  // Only the screen's damage is drawn, averaged down or at a whole scale: after a move, the canvas
  // is what drawing the whole frame anew gives (a resize and back draws it all again).
  const wholeCanvasHash = (tab) => tab.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (const byte of data) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
    return hash;
  });
  for (const [width, height, touch] of [[360, 640, true], [568, 320, true], [1400, 1000, false]]) {
    const name = `damage at ${width}x${height}@1`;
    const context = await browser.newContext({ viewport: { width, height }, isMobile: touch, hasTouch: touch });
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    await settled(tab, width, height);
    const start = await wholeCanvasHash(tab);
    await tab.keyboard.type("413");
    // The game has taken every key and waits for the next, all it drew presented.
    const waiting = await eventually(() => tab.evaluate(() =>
        Module.netta.keys.length === 0 && Module.netta.wake !== null));
    const drawn = await wholeCanvasHash(tab);
    await tab.setViewportSize({ width: width + 40, height });
    await settled(tab, width + 40, height);
    await tab.setViewportSize({ width, height });
    await settled(tab, width, height);
    check(`${name}: the rectangles drawn show what a whole drawing shows`,
          waiting && drawn !== start && (await wholeCanvasHash(tab)) === drawn);
    await context.close();
  }

  // A click or tap on the picture at a picture point: through the canvas's box as shown.
  const pressAt = async (tab, x, y, how = "click") => {
    const box = await tab.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const px = box.left + (x + 0.5) * box.width / 640, py = box.top + (y + 0.5) * box.height / 400;
    if (how === "tap") {
      await tab.touchscreen.tap(px, py);
    } else if (how === "hover") {
      await tab.mouse.move(px, py);
    } else {
      await tab.mouse.click(px, py);
    }
  };
  // The colour the canvas shows at a picture point, whatever its own size.
  const shownAt = (tab, x, y) => tab.evaluate(([x, y]) => {
    const canvas = document.getElementById("screen");
    const d = canvas.getContext("2d").getImageData(Math.floor((x + 0.5) * canvas.width / 640),
                                                   Math.floor((y + 0.5) * canvas.height / 400), 1, 1).data;
    return (d[0] << 16) | (d[1] << 8) | d[2];
  }, [x, y]);
  const shows = (tab, x, y, colour) => eventually(async () => (await shownAt(tab, x, y)) === colour);

  // Pointer play: after the disc count is typed, a whole 2-disc game by mouse clicks alone on a
  // desktop, and by taps alone on phones (one where the picture is averaged down); presses
  // where no key acts change nothing; the pointer is a hand only where a click types a key.
  for (const [width, height, dpr, touch, how] of [[1400, 1000, 1, false, "click"], [360, 640, 1, true, "tap"],
                                                  [844, 390, 3, true, "tap"]]) {
    const name = `pointer play (${how}s, ${width}x${height}@${dpr})`;
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch });
    const tab = await context.newPage();
    const errors = [];
    tab.on("pageerror", (error) => errors.push(error.message));
    await tab.goto(url);
    await boardShown(tab);
    await tab.keyboard.press("2");
    check(`${name}: two discs on peg 1`, await shows(tab, 30, 292, 0xFFFFFF));
    await tab.evaluate(() => {  // counts the beeps the game asks for from now on
      const beep = Module.netta.beep;
      window.beepsAsked = 0;
      Module.netta.beep = (most) => { window.beepsAsked++; beep(most); };
    });
    const beeps = () => tab.evaluate(() => window.beepsAsked);
    await pressAt(tab, 88, 200, how);
    check(`${name}: peg 1 lifts its top disc`, await shows(tab, 30, 276, 0xAAAAAA));
    // With a disc lifted any key would show: put back, moved, or a beep. (Away from the edges
    // of what acts: a tap lands on a whole CSS pixel, up to two picture points away here.)
    for (const [x, y] of [[50, 20], [300, 30], [600, 200], [600, 100], [560, 308], [630, 5]]) await pressAt(tab, x, y, how);
    if (!touch) {
      const cursor = () => tab.evaluate(() => getComputedStyle(document.getElementById("screen")).cursor);
      const lifted = await canvasHash(tab);
      await pressAt(tab, 248, 200, "hover");
      check(`${name}: the pointer is a hand over a peg`, await eventually(async () => (await cursor()) === "pointer"));
      await pressAt(tab, 600, 100, "hover");
      check(`${name}: ... the arrow over the prompt panel`, await eventually(async () => (await cursor()) === "auto"));
      await pressAt(tab, 600, 340, "hover");
      check(`${name}: ... a hand over a menu line`, await eventually(async () => (await cursor()) === "pointer"));
      check(`${name}: ... and the picture shows no hover effect`, (await canvasHash(tab)) === lifted);
    }
    await pressAt(tab, 408, 345, how);
    check(`${name}: plate 3 puts it on peg 3`, await shows(tab, 350, 292, 0xFFFFFF));
    check(`${name}: the presses where no key acts did nothing (two beeps: the two prompts)`,
          await eventually(async () => (await beeps()) === 2) && (await shownAt(tab, 30, 276)) === 0x5555FF,
          `(${await beeps()} beeps)`);
    await pressAt(tab, 600, 340, how);
    check(`${name}: menu line 6 takes the move back`,
          await shows(tab, 30, 276, 0xFFFFFF) && await shows(tab, 350, 292, 0x5555FF));
    await pressAt(tab, 100, 310, how);
    check(`${name}: the base under peg 1 lifts its top disc`, await shows(tab, 30, 276, 0xAAAAAA));
    await pressAt(tab, 248, 392, how);
    check(`${name}: the field under plate 2 puts it on peg 2`, await shows(tab, 190, 292, 0xFFFFFF));
    await pressAt(tab, 30, 250, how);
    await pressAt(tab, 240, 55, how);
    let box = true;
    // Inside the box, above its text: the same colour however the picture is averaged.
    for (const [x, y] of [[40, 76], [265, 76], [490, 76]]) box = box && await shows(tab, x, y, 0xAA00AA);
    check(`${name}: solved, the congratulation box`, box);
    await pressAt(tab, 560, 399, how);
    check(`${name}: menu line 9 ends the game`, await shows(tab, 300, 200, 0x000000));
    check(`${name}: no error on the page`, errors.length === 0, errors.join("; "));
    await context.close();
  }

  // A mouse alone on a desk screen: the key toggle shows the touch keys (kept across visits),
  // and a 4-disc game is played with clicks only: its count, a lift put back, moves, a replay
  // paused and stopped, the key guide and the hint.
  {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    const keyAt = (label) => tab.locator("#keys button", { hasText: label }).first();
    const click = async (locator) => {
      const box = await locator.boundingBox();
      await tab.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    };
    check("mouse alone: no touch keys at first on a desk screen",
          await tab.evaluate(() => getComputedStyle(document.getElementById("keys")).display === "none"));
    await click(tab.locator("#show-keys"));
    const l = await settled(tab, 1280, 800);
    checkLayout("mouse alone, keys shown", l, true);
    await click(keyAt("4"));
    check("mouse alone: the 4 key chooses 4 discs", await shows(tab, 50, 244, 0xFFFFFF));
    await pressAt(tab, 88, 200);
    check("mouse alone: a peg lifts its top disc", await shows(tab, 50, 244, 0xAAAAAA));
    await click(keyAt("0"));
    check("mouse alone: the 0 key puts it back", await shows(tab, 50, 244, 0xFFFFFF));
    for (const [x, y] of [[88, 200], [408, 200], [88, 200], [408, 200], [88, 200], [248, 200]]) await pressAt(tab, x, y);
    check("mouse alone: three moves by the pegs", await shows(tab, 190, 292, 0xFFFFFF));
    const hash = () => canvasHash(tab);
    const position = await hash();
    await click(keyAt("5"));
    await click(keyAt("␣"));
    const still = () => eventually(async () => {
      const first = await hash();
      await new Promise((r) => setTimeout(r, 700));
      return (await hash()) === first;
    });
    check("mouse alone: 5 and the Space key: the replay holds, short of the end",
          await still() && (await hash()) !== position);
    // Space goes on; the Return key then stops the replay after its second move, which ends
    // the game's history there.
    await click(keyAt("␣"));
    await click(keyAt("⏎"));
    check("mouse alone: the Return key stops the replay, the history cut there", await eventually(() => tab.evaluate(
        () => (localStorage.getItem("netta.game") || "").endsWith("moves 2\n1 3\n1 3\n"))) &&
          await shows(tab, 190, 292, 0x5555FF) && await shows(tab, 370, 276, 0xFFFFFF));
    await still();
    const stopped = await hash();
    await click(tab.locator("#keys [data-guide]"));
    check("mouse alone: the ? key opens the key guide", await shows(tab, 62, 82, 0x000000));
    await click(keyAt("0"));
    check("mouse alone: ... and a key closes it", await eventually(async () => (await hash()) === stopped));
    await click(tab.locator('#keys [data-key="F2"]'));
    check("mouse alone: the Hint key opens the hint",
          await eventually(async () => (await shownAt(tab, 62, 70)) === 0 && (await shownAt(tab, 62, 200)) === 0x5555FF));
    check("mouse alone: a click leaves the focus with the page",
          await tab.evaluate(() => document.activeElement === document.body));
    await tab.reload();
    await boardShown(tab);
    check("mouse alone: the keys stay shown after a reload",
          await tab.evaluate(() => getComputedStyle(document.getElementById("keys")).display !== "none" &&
                                   document.getElementById("show-keys").getAttribute("aria-pressed") === "true"));
    // In forced colours (Windows' high contrast) the chosen language still looks chosen.
    await tab.emulateMedia({ forcedColors: "active" });
    const looks = await tab.evaluate(() => [...document.querySelectorAll("#language button")].map(
        (b) => getComputedStyle(b).backgroundColor + " " + getComputedStyle(b).color));
    check("forced colours: the pressed language looks unlike the other", looks[0] !== looks[1], looks.join(" | "));
    check("the page has a description", await tab.evaluate(
        () => (document.querySelector('meta[name="description"]') || {}).content.length > 40));
    await context.close();
  }

  // Messages on the stage, inside the visual viewport, Japanese with English under it: the
  // game's end, and a damaged kept game.
  const messageShown = (tab, japanese, english) => tab.evaluate(([japanese, english]) => {
    const view = window.visualViewport, stage = document.getElementById("stage").getBoundingClientRect();
    const paragraphs = [...document.querySelectorAll("#status p")];
    const ja = paragraphs.find((p) => p.lang === "ja" && p.textContent.includes(japanese));
    const en = paragraphs.find((p) => p.lang === "en" && p.textContent.includes(english));
    if (!ja || !en) return false;
    const a = ja.getBoundingClientRect(), b = en.getBoundingClientRect();
    const inside = (r) => r.height > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= view.height && r.right <= view.width &&
                          r.bottom <= stage.bottom;
    return inside(a) && inside(b) && b.top >= a.bottom - 0.5;
  }, [japanese, english]);
  for (const [width, height, dpr, touch] of [[1366, 768, 1, false], [360, 640, 3, true], [568, 320, 2, true]]) {
    const name = `messages at ${width}x${height}@${dpr}`;
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch });
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    await tab.keyboard.type("49");
    check(`${name}: after 9 the end is told on the stage, in view`,
          await eventually(() => messageShown(tab, "ゲームは終了しました", "The game has ended")));
    checkLayout(`${name}, ended`, await settled(tab, width, height), touch);
    await tab.evaluate(() => localStorage.setItem("netta.game", "netta game 1\ndiscs 4\nmoves 1\n2 3\n"));
    await tab.reload();
    check(`${name}: a damaged kept game is told on the stage, in view`,
          await eventually(() => messageShown(tab, "壊れていた",
                                               "a move from an empty peg): renamed it to netta.game.bad and started a new game.")));
    checkLayout(`${name}, damaged`, await settled(tab, width, height), touch);
    await tab.keyboard.type("413");
    check(`${name}: the line goes once the new game is under way`,
          await eventually(() => tab.evaluate(() => document.querySelectorAll("#status p").length === 0)));
    await context.close();
  }

  // The page's controls by keyboard, with no key the game reads: Alt+V switches the visual
  // bell, Alt+R resumes; the page says so. A lifted disc shows that the game saw nothing.
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    const text = await tab.evaluate(() => document.body.innerText);
    check("the page states its shortcuts", text.includes("Alt+R") && text.includes("Alt+V") && text.includes("Alt+L") && text.includes("Alt+K") &&
          (await tab.locator("#resume").textContent()).includes("Alt+R"));
    await tab.keyboard.type("41");
    await shows(tab, 50, 244, 0xAAAAAA);
    const ticked = () => tab.evaluate(() => document.getElementById("visual-bell").checked);
    await tab.keyboard.press("Alt+v");
    check("Alt+V ticks the visual-bell box", await eventually(ticked));
    await tab.keyboard.press("Alt+v");
    check("Alt+V again unticks it", await eventually(async () => !(await ticked())));
    check("... and the game saw neither: the disc is still lifted", (await shownAt(tab, 50, 244)) === 0xAAAAAA);
    check("... the focus stays with the game", await tab.evaluate(() => document.activeElement === document.body));
    const keysShown = () => tab.evaluate(() => getComputedStyle(document.getElementById("keys")).display !== "none");
    await tab.keyboard.press("Alt+k");
    check("Alt+K shows the touch keys", await eventually(keysShown));
    await tab.keyboard.press("Alt+k");
    check("Alt+K again hides them", await eventually(async () => !(await keysShown())));
    await tab.keyboard.press("3");
    check("the game goes on", await shows(tab, 370, 292, 0xFFFFFF));
    await eventually(() => tab.evaluate(() => (localStorage.getItem("netta.game") || "").includes("moves 1")));
    let picture = 0;
    await eventually(async () => { const h = await canvasHash(tab); const same = h === picture; picture = h; return same; });
    await tab.reload();
    await boardShown(tab);
    await eventually(() => tab.evaluate(() => document.getElementById("resume").classList.contains("offered")));
    const reloaded = tab.waitForEvent("load");  // the button loads the page again to resume
    await tab.keyboard.press("Alt+r");
    await reloaded;
    check("Alt+R resumes the kept game", await eventually(async () => (await canvasHash(tab)) === picture));
    const language = () => tab.evaluate(() => document.querySelector('#language [aria-pressed="true"]').dataset.lang);
    const switched = tab.waitForEvent("load");
    await tab.keyboard.press("Alt+l");
    await switched;
    check("Alt+L switches the language", await eventually(async () => (await language()) === "en"));
    const back = tab.waitForEvent("load");
    await tab.keyboard.press("Alt+l");
    await back;
    check("Alt+L again switches it back", await eventually(async () => (await language()) === "ja"));
    await context.close();
  }

  // Sharing a game, the round trip: random legal games of every disc count (none solved),
  // played on the page, each shared with Alt+S and opened from the address on the clipboard in a
  // page of its own (nothing kept there), which shows the same picture (the position and the move
  // count), keeps the same text, drops the fragment from its address and says once that it is a
  // shared game; a sample replayed side by side, every step said alike in the live region.
  {
    const gamesToShare = 1000, replayed = 8;
    const recordSaid = () => {
      localStorage.setItem("netta.verbosity", "full");  // the replay tells each step's move
      window.told = [];
      document.addEventListener("DOMContentLoaded", () => new MutationObserver((changes) => {
        for (const change of changes) for (const node of change.addedNodes) window.told.push(node.textContent);
      }).observe(document.getElementById("said"), { childList: true }));
    };
    let seed = 41;  // a fixed sequence, so that a failure names a game that can be played again
    const random = () => {
      seed = (seed + 0x6D2B79F5) | 0;
      let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
      t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    // A random legal game of `discs` discs and `length` moves that is never solved on the way.
    const randomGame = (discs, length) => {
      // Sizes bottom to top: the discs come in pairs of one size, and a disc may stand on one of its size.
      const pegs = [[...Array(discs).keys()].map((i) => discs / 2 - Math.floor(i / 2)), [], []];
      const moves = [];
      while (moves.length < length) {
        const legal = [];
        for (let from = 0; from < 3; from++) {
          for (let to = 0; to < 3; to++) {
            const disc = pegs[from][pegs[from].length - 1], onto = pegs[to][pegs[to].length - 1];
            if (from === to || disc === undefined || (onto !== undefined && onto < disc)) continue;
            pegs[to].push(pegs[from].pop());
            if (pegs[1].length < discs && pegs[2].length < discs) legal.push([from, to]);
            pegs[from].push(pegs[to].pop());
          }
        }
        const [from, to] = legal[Math.floor(random() * legal.length)];
        pegs[to].push(pegs[from].pop());
        moves.push(`${from + 1}${to + 1}`);
      }
      return moves;
    };
    const keptText = (discs, moves) =>
      `netta game 1\ndiscs ${discs}\nmoves ${moves.length}\n` + moves.map(([a, b]) => `${a} ${b}\n`).join("");
    const keptIn = (tab) => tab.evaluate(() => localStorage.getItem("netta.game") || "");
    // A game typed in pieces the type-ahead holds (8 moves, 16 keys), each once the game has
    // made (and kept) the moves before it: keys typed faster than the game plays are dropped,
    // as on a console. After 8 (a new count) the new game is kept with no move, which no game
    // played before it is.
    const playGame = async (tab, newCount, discs, moves) => {
      await tab.keyboard.type((newCount ? "8" : "") + discs);
      if (newCount && !(await eventually(async () => (await keptIn(tab)) === keptText(discs, [])))) return false;
      for (let made = 0; made < moves.length;) {
        const piece = moves.slice(made, made + 8);
        await tab.keyboard.type(piece.join(""));
        made += piece.length;
        if (!(await eventually(async () => (await keptIn(tab)) === keptText(discs, moves.slice(0, made))))) return false;
      }
      return true;
    };
    const notice = "共有されたゲームです（５で復元します）";
    const replayEnd = "復元が終わりました。";
    // The games first, in one fixed order, then played by a few players at once, each in a
    // browser of its own (a browser has one clipboard).
    const games = [];
    for (let game = 0; game < gamesToShare; game++) {
      const discs = [2, 4, 6, 8][game % 4];
      const sampled = game < replayed;
      const most = sampled ? 8 : { 2: 8, 4: 30, 6: 45, 8: 60 }[discs];
      games.push({ game, discs, sampled, moves: randomGame(discs, 1 + Math.floor(random() * most)) });
    }
    const players = 4;
    const failed = [];
    let replaysChecked = 0;
    const started = Date.now();
    const play = async (player) => {
      const own = await chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
      });
      const context = await own.newContext();
      await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
      await context.addInitScript(recordSaid);
      const tab = await context.newPage();
      await tab.goto(url);
      await boardShown(tab);
      const openings = [];
      let first = true;
      for (const { game, discs, sampled, moves } of games.filter((g) => g.game % players === player)) {
        const kept = keptText(discs, moves);
        const address = `${url}#game=${discs}-${moves.join("")}`;
        const fault = (what) => failed.push(`game ${game} (${address}): ${what}`);
        const played = await playGame(tab, !first, discs, moves);
        first = false;
        if (!played) { fault(`not kept as played: ${JSON.stringify(await keptIn(tab))}`); continue; }
        await tab.evaluate(() => navigator.clipboard.writeText(""));
        await tab.keyboard.press("Alt+KeyS");
        let copied = "";
        if (!(await eventually(async () => (copied = await tab.evaluate(() => navigator.clipboard.readText())) === address))) {
          fault(`the clipboard holds ${JSON.stringify(copied)}`);
          continue;
        }
        // The picture as the page shows it once the game waits for the next move (the board after
        // the last one told last, which the game does at the wait) and it holds still: the same in
        // two looks.
        const count = String(moves.length).replace(/[0-9]/g, (d) => String.fromCharCode(0xFF10 + Number(d)));
        await eventually(() => tab.evaluate((end) => window.told.length > 0 && window.told[window.told.length - 1].endsWith(end),
                                            `手数：${count}`));
        let shown = await canvasHash(tab);
        await eventually(async () => { const now = await canvasHash(tab); const still = now === shown; shown = now; return still; });
        // Opened in a page of its own while the next game is played (a few at once).
        const opening = (async () => {
          const opened = await own.newContext();
          await opened.addInitScript(recordSaid);
          const other = await opened.newPage();
          await other.goto(copied);
          const same = await eventually(async () => (await keptIn(other)) === kept && (await canvasHash(other)) === shown);
          if (!same) fault(`opened as ${JSON.stringify(await keptIn(other))}, or another picture`);
          const { hash, notices } = await other.evaluate((notice) => ({
            hash: location.hash, notices: [...document.querySelectorAll("#status p")].filter((p) => p.textContent === notice).length,
          }), notice);
          if (hash !== "" || notices !== 1) fault(`fragment ${JSON.stringify(hash)}, ${notices} notices`);
          if (sampled && same) {
            const from = await Promise.all([tab, other].map((t) => t.evaluate(() => window.told.length)));
            await Promise.all([tab, other].map((t) => t.keyboard.press("5")));
            const steps = [];
            for (const [i, t] of [tab, other].entries()) {
              await eventually(() => t.evaluate(([from, end]) => window.told.slice(from).includes(end), [from[i], replayEnd]));
              steps.push(await t.evaluate(([from, end]) => {
                const lines = window.told.slice(from);
                return lines.slice(0, lines.indexOf(end) + 1);
              }, [from[i], replayEnd]));
            }
            if (steps[0].length < moves.length + 2 || JSON.stringify(steps[0]) !== JSON.stringify(steps[1])) {
              fault(`the replays differ: ${JSON.stringify(steps)}`);
            }
            replaysChecked++;
          }
          await opened.close();
        })();
        if (sampled) {
          await opening;  // the replay needs this game still on the page
        } else {
          opening.finally(() => opening.done = true);
          openings.push(opening);
          while (openings.filter((o) => !o.done).length >= 3) await Promise.race(openings.filter((o) => !o.done));
        }
      }
      await Promise.all(openings);
      await own.close();
    };
    await Promise.all([...Array(players).keys()].map(play));
    console.log(`games shared and opened: ${gamesToShare}, ${replaysChecked} of them replayed side by side, ` +
                `${((Date.now() - started) / gamesToShare).toFixed(0)} ms a game`);
    check(`sharing: ${gamesToShare} random games of 2, 4, 6 and 8 discs open from their address as played`,
          failed.length === 0, failed.slice(0, 5).join("; "));
  }
  // Bad share texts on the page: each refused with its line in the page's language, and a
  // normal start beside the saved games, both byte for byte as they were (the one in play
  // offered); the fragment is dropped. An address whose fragment is not #game= is no shared
  // game: nothing is said.
  {
    const game = "netta game 1\ndiscs 6\nmoves 2\n1 2\n1 3\n", previous = "netta game 1\ndiscs 4\nmoves 1\n1 3\n";
    const cases = [
      ["empty", "#game=", "共有用の文字列が空です"],
      ["a bad count", "#game=3-12", "共有されたゲームの初めに、円盤の数（２・４・６・８）と「-」がありません"],
      ["letters: a later form", "#game=abc", "この共有されたゲームは新しい形式で書かれているため、このバージョンの netta では読めません"],
      ["a letter among the moves", "#game=4-12x3", "共有されたゲームの５文字目が棒の番号ではありません（一手は１〜３の棒番号２つです）"],
      ["characters no form uses", "#game=%E6%97%A5", "共有されたゲームではありません。アドレスには #game= のあとに共有用の文字列が必要です"],
      ["an odd number of digits", "#game=4-121", "共有されたゲームの最後の一手に、円盤を置く棒がありません（５文字目）"],
      ["a move from an empty peg", "#game=4-1232", "共有されたゲームの２手目は、円盤のない棒から動かしています"],
      ["a larger disc on a smaller one", "#game=4-121212", "共有されたゲームの３手目は、小さい円盤の上に大きい円盤を置いています"],
      ["a disc back on its own peg", "#game=4-1222", "共有されたゲームの２手目は、持ち上げた棒にそのまま置いています"],
      ["more than the move cap", `#game=4-${"1221".repeat(50000)}12`, "共有されたゲームの手数が１０万手を超えています"],
      ["in English", "#game=4-121212", "move 3 of the shared game puts a larger disc onto a smaller one", "en"],
      ["an address without #game=", "#gam=4-12", null],
    ];
    for (const [what, fragment, line, lang] of cases) {
      const context = await browser.newContext();
      const tab = await context.newPage();
      await tab.goto(url);
      await tab.evaluate(([game, previous, lang]) => {
        localStorage.setItem("netta.game", game);
        localStorage.setItem("netta.game.previous", previous);
        if (lang) localStorage.setItem("netta.lang", lang);
      }, [game, previous, lang]);
      await tab.goto("about:blank");
      await tab.goto(url + fragment);
      await boardShown(tab);
      const said = () => tab.evaluate(() => [...document.querySelectorAll("#status p")].map((p) => `${p.lang}:${p.textContent}`));
      const offered = () => tab.evaluate(() => document.getElementById("resume").classList.contains("offered"));
      if (line) {
        check(`bad share text, ${what}: refused in one line`,
              await eventually(async () => (await said()).join("|") === `${lang || "ja"}:${line}`), JSON.stringify(await said()));
      } else {
        await eventually(offered);
        check(`bad share text, ${what}: nothing said`, (await said()).length === 0, JSON.stringify(await said()));
      }
      check(`bad share text, ${what}: a normal start, the saved game offered and both games as they were`,
            await eventually(offered) && JSON.stringify(await tab.evaluate(() => [localStorage.getItem("netta.game"),
              localStorage.getItem("netta.game.previous"), localStorage.getItem("netta.game.bad")])) ===
              JSON.stringify([game, previous, null]));
      check(`bad share text, ${what}: the fragment dropped`,
            (await tab.evaluate(() => location.hash)) === (line ? "" : fragment));
      await context.close();
    }
  }

  // Opening a shared game over saved ones: an unfinished game is set aside as a fresh start's
  // first move does (the previous one before it replaced), said so, and the button goes back to
  // it; a solved one gives way; a damaged one is set aside as netta.game.bad, and said so too.
  {
    const shared = "4-1312", sharedKept = "netta game 1\ndiscs 4\nmoves 2\n1 3\n1 2\n";
    const unfinished = "netta game 1\ndiscs 6\nmoves 2\n1 2\n1 3\n", older = "netta game 1\ndiscs 4\nmoves 1\n1 3\n";
    const solved = "netta game 1\ndiscs 2\nmoves 3\n1 2\n1 3\n2 3\n", damaged = "netta game 1\ndiscs 4\nmoves 1\n2 3\n";
    const cases = [
      { what: "an unfinished saved game", game: unfinished, stored: [sharedKept, unfinished, null],
        says: ["前のゲームは残してあります。", "共有されたゲームです（５で復元します）"] },
      { what: "a solved saved game", game: solved, stored: [sharedKept, older, null], says: ["共有されたゲームです（５で復元します）"] },
      { what: "a damaged saved game", game: damaged, stored: [sharedKept, older, damaged],
        says: ["前回のゲームは壊れていたため", "共有されたゲームです（５で復元します）"] },
    ];
    for (const { what, game, stored, says } of cases) {
      const context = await browser.newContext();
      const tab = await context.newPage();
      await tab.goto(url);
      await tab.evaluate(([game, older]) => { localStorage.setItem("netta.game", game); localStorage.setItem("netta.game.previous", older); },
                         [game, older]);
      await tab.goto("about:blank");
      await tab.goto(`${url}#game=${shared}`);
      const storedNow = () => tab.evaluate(() => [localStorage.getItem("netta.game"), localStorage.getItem("netta.game.previous"),
                                                  localStorage.getItem("netta.game.bad")]);
      check(`shared over ${what}: the saved games as a fresh start's first move leaves them`,
            await eventually(async () => JSON.stringify(await storedNow()) === JSON.stringify(stored)), JSON.stringify(await storedNow()));
      const lines = await tab.evaluate(() => [...document.querySelectorAll("#status p[lang=ja]")].map((p) => p.textContent));
      check(`shared over ${what}: said so`, lines.length === says.length && says.every((s, i) => lines[i].startsWith(s)),
            JSON.stringify(lines));
      if (game === unfinished) {
        check("shared over an unfinished game: the button goes back to it",
              (await tab.locator("#resume").textContent()).includes("Back to the previous game"));
        const reloaded = tab.waitForEvent("load");
        await tab.click("#resume");
        await reloaded;
        await boardShown(tab);
        await tab.keyboard.type("21");
        check("... which plays on, the shared game set aside in its place", await eventually(async () =>
          JSON.stringify(await storedNow()) === JSON.stringify(["netta game 1\ndiscs 6\nmoves 3\n1 2\n1 3\n2 1\n", sharedKept, null])),
              JSON.stringify(await storedNow()));
      }
      await context.close();
    }
  }

  // A shared address with the network off (the page from the service worker): in a page of its
  // own, and entered over the page already open (only its fragment changes, so the page loads
  // itself again to open it).
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(url);
    check("offline sharing: the service worker takes the page",
          await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 }).then(() => true, () => false));
    await context.setOffline(true);
    const opened = (page, kept) => eventually(() => page.evaluate((kept) =>
      localStorage.getItem("netta.game") === kept && location.hash === "" &&
      document.getElementById("status").textContent.includes("共有されたゲームです（５で復元します）"), kept));
    const other = await context.newPage();
    await other.goto(`${url}#game=4-1312`);
    check("offline: a shared address opens its game in a page of its own",
          await opened(other, "netta game 1\ndiscs 4\nmoves 2\n1 3\n1 2\n") &&
          await shows(other, 370, 292, 0xFFFFFF) && await shows(other, 190, 292, 0xFFFFFF));
    const loaded = tab.waitForEvent("load");
    await tab.goto(`${url}#game=6-12`);
    await loaded;
    check("offline: entered over the open page, it opens its game too",
          await opened(tab, "netta game 1\ndiscs 6\nmoves 1\n1 2\n"));
    await context.close();
  }

  // From disk (file://): a shared address opens its game and loses its fragment, so a reload
  // after a move offers the game as played, not the shared one again; Alt+S there offers the
  // address of the game on screen (on the clipboard or in the field, as the browser allows).
  {
    const context = await browser.newContext();
    await context.addInitScript(() => {
      window.written = [];  // what the page hands the clipboard, which still takes it
      if (!navigator.clipboard) return;
      const write = navigator.clipboard.writeText.bind(navigator.clipboard);
      navigator.clipboard.writeText = (text) => { window.written.push(text); return write(text); };
    });
    const tab = await context.newPage();
    const page = `file://${root}/netta.html`;
    await tab.goto(`${page}#game=4-1312`);
    const storedGame = () => tab.evaluate(() => localStorage.getItem("netta.game"));
    check("from disk: a shared address opens its game", await eventually(async () =>
      (await storedGame()) === "netta game 1\ndiscs 4\nmoves 2\n1 3\n1 2\n") && await shows(tab, 190, 292, 0xFFFFFF));
    check("from disk: the fragment is dropped", (await tab.evaluate(() => location.href)) === page);
    await tab.keyboard.type("32");
    await eventually(async () => (await storedGame()).includes("moves 3\n"));
    await tab.keyboard.press("Alt+KeyS");
    const address = `${page}#game=4-131232`;
    check("from disk: Alt+S offers the address of the game on screen", await eventually(() => tab.evaluate((address) => {
      const field = document.getElementById("share-address");
      return field.hidden ? window.written.includes(address) && document.getElementById("status").textContent.includes("Copied") :
                            field.value === address;
    }, address)));
    await tab.reload();
    await boardShown(tab);
    check("from disk: a reload does not open the shared game again over the move made",
          await eventually(() => tab.evaluate(() => document.getElementById("resume").classList.contains("offered"))) &&
          (await storedGame()) === "netta game 1\ndiscs 4\nmoves 3\n1 3\n1 2\n3 2\n" &&
          !(await tab.evaluate(() => document.getElementById("status").textContent.includes("共有"))));
    await context.close();
  }

  // The share control by pointer and by keyboard: the address on the clipboard, the result said
  // in the page's live status line, the focus back with the game, which sees neither (a lifted
  // disc stays lifted); before the first move there is nothing to share. Its name for a screen
  // reader, and the legend's.
  for (const [how, share] of [["pointer", (tab) => tab.click("#share")], ["keyboard", (tab) => tab.keyboard.press("Alt+KeyS")]]) {
    const context = await browser.newContext();
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
    const tab = await context.newPage();
    await tab.goto(url);
    await boardShown(tab);
    const status = () => tab.evaluate(() => document.getElementById("status").textContent);
    await tab.keyboard.type("4");
    await share(tab);
    check(`share by ${how} before the first move: nothing to share, said so`,
          await eventually(async () => (await status()).includes("There is nothing to share before the first move.")));
    await tab.keyboard.type("13");
    await eventually(() => tab.evaluate(() => (localStorage.getItem("netta.game") || "").includes("moves 1")));
    // The picture as the page shows it once it holds still: the same in two looks.
    const still = async () => {
      let shown = await canvasHash(tab);
      await eventually(async () => { const now = await canvasHash(tab); const same = now === shown; shown = now; return same; });
      return shown;
    };
    await tab.keyboard.type("1");  // a disc lifted: the next key puts it down
    // The game waits for the destination once its prompt is told; the picture is shown by then.
    await eventually(() => tab.evaluate(() => {
      const last = document.getElementById("said").lastElementChild;
      return last !== null && last.textContent.includes("移動先の 棒番号を 入力して！");
    }));
    const lifted = await still();
    await tab.evaluate(() => navigator.clipboard.writeText(""));
    await share(tab);
    check(`share by ${how}: the address on the clipboard`,
          await eventually(async () => (await tab.evaluate(() => navigator.clipboard.readText())) === `${url}#game=4-13`));
    check(`share by ${how}: said in the live status line, in place of the line before`, await eventually(async () =>
      (await status()) === "このゲームを開くアドレスをコピーしました。Copied the address that opens this game." &&
      await tab.evaluate(() => document.getElementById("status").getAttribute("role") === "status")), await status());
    check(`share by ${how}: the focus back with the game, the picture as it was`,
          await tab.evaluate(() => document.activeElement === document.body) && (await canvasHash(tab)) === lifted,
          await tab.evaluate(() => document.activeElement.outerHTML.slice(0, 60)));
    await tab.keyboard.type("2");
    check(`share by ${how}: the game saw nothing (the next key put the lifted disc down)`, await eventually(() => tab.evaluate(() =>
      localStorage.getItem("netta.game") === "netta game 1\ndiscs 4\nmoves 2\n1 3\n1 2\n")));
    if (how === "keyboard") {
      const cdp = await context.newCDPSession(tab);
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      const button = nodes.find((n) => n.role && n.role.value === "button" && n.name && n.name.value.includes("Share"));
      check("the share control's name for a screen reader", button && button.name.value === "共有 / Share (Alt+S)",
            JSON.stringify(button && button.name));
      const legend = await tab.locator("#legend").textContent();
      check("the legend names Alt+S in both languages", legend.includes("Alt+S で「共有」") &&
            legend.replace(/\s+/g, " ").includes('Alt+S ("Share") copies an address that opens this game'));
    }
    await context.close();
  }

  // Where the browser refuses the clipboard (the site's permissions policy; a browser without
  // the clipboard's interface): the address in a field beside the control, focused and selected
  // to be copied by hand, 44 px high on the line of controls, in view on the smallest phone and
  // on a desk screen, axe-core content on the desk screen (on the phone the long message makes
  // the message area scroll).
  for (const [what, query, init, width, height, touch] of [
    ["the permissions policy refuses it", "?clipboard=refused", null, 320, 568, true],
    ["no clipboard interface", "", () => { delete Navigator.prototype.clipboard; }, 320, 568, true],
    ["the permissions policy refuses it, a desk screen", "?clipboard=refused", null, 1366, 768, false],
  ]) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, isMobile: touch, hasTouch: touch });
    if (init) await context.addInitScript(init);
    const tab = await context.newPage();
    await tab.goto(url + query);
    await boardShown(tab);
    await tab.keyboard.type("412");
    await eventually(() => tab.evaluate(() => (localStorage.getItem("netta.game") || "").includes("moves 1")));
    await (touch ? tab.tap("#share") : tab.click("#share"));
    const address = `${url}${query}#game=4-12`;
    check(`clipboard refused (${what}): the address in the field, focused and selected whole`, await eventually(() => tab.evaluate((address) => {
      const field = document.getElementById("share-address");
      return !field.hidden && field.value === address && document.activeElement === field &&
             field.selectionStart === 0 && field.selectionEnd === address.length &&
             document.getElementById("status").textContent.includes("copy the address from the field");
    }, address)));
    const l = await settled(tab, width, height);
    const field = l.controls.find((c) => c.id === "share-address");
    check(`clipboard refused (${what}): the field on the line of controls`, field !== undefined, JSON.stringify(l.controls));
    checkLayout(`clipboard refused (${what})`, l, touch);
    if (!touch) {
      await tab.addScriptTag({ path: axeSource });
      const violations = await tab.evaluate(async () => (await window.axe.run(document)).violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
      check(`clipboard refused (${what}): axe-core finds no violation`, violations.length === 0, violations.join("; "));
    }
    await tab.keyboard.type("13");
    check(`clipboard refused (${what}): the next move takes the field away`,
          await eventually(() => tab.evaluate(() => document.getElementById("share-address").hidden)));
    await context.close();
  }

  // Storage faults. Full: a failed write says so in one line and leaves no older position to be
  // offered; once there is room again, the game is kept and the line goes.
  {
    const context = await browser.newContext();
    const tab = await context.newPage();
    const errors = [];
    tab.on("pageerror", (error) => errors.push(error.message));
    await tab.goto(url);
    await boardShown(tab);
    await tab.keyboard.type("413");
    check("storage: the first move is kept",
          await eventually(() => tab.evaluate(() => (localStorage.getItem("netta.game") || "").includes("moves 1"))));
    const filled = await tab.evaluate(() => {
      let n = 0;
      for (let size = 1 << 20; size >= 1; size = Math.floor(size / 4)) {
        const junk = "x".repeat(size);
        for (;;) {
          try { localStorage.setItem(`fill-${n++}`, junk); } catch { break; }
        }
      }
      return n;
    });
    check("storage: the browser's storage is full", filled > 0);
    await tab.keyboard.type("12");
    check("storage full: one line says the game could not be saved",
          await eventually(() => messageShown(tab, "保存できませんでした",
                                              "The game could not be saved: the browser's storage for this page is full. A reload cannot continue this game.")));
    check("storage full: no older position is left to be offered",
          await tab.evaluate(() => localStorage.getItem("netta.game") === null));
    await tab.evaluate(() => { for (const key of Object.keys(localStorage)) if (key.startsWith("fill-")) localStorage.removeItem(key); });
    await tab.keyboard.type("32");
    check("storage with room again: the game is kept, and the line goes",
          await eventually(() => tab.evaluate(() => (localStorage.getItem("netta.game") || "").includes("moves 3") &&
                                                    document.querySelectorAll("#status p").length === 0)));
    // A kept text with a NUL and a lone surrogate: set aside as it is, every character kept.
    const odd = "netta game 1\u0000\ndiscs 2\nmoves 0\n\ud800";
    await tab.evaluate((odd) => localStorage.setItem("netta.game", odd), odd);
    await tab.reload();
    check("storage: a damaged text is told", await eventually(() => messageShown(tab, "壊れていた", "Cannot continue the saved game (")));
    check("storage: ... and set aside with every character",
          await tab.evaluate((odd) => localStorage.getItem("netta.game.bad") === odd && localStorage.getItem("netta.game") === null, odd));
    check("storage: no error on the page", errors.length === 0, errors.join("; "));
    await context.close();
  }
  // Blocked: a browser set to keep no site data says once that nothing will be kept, plays, and
  // lets no promise reject unseen (the service worker cannot register there).
  {
    const profile = mkdtempSync(join(tmpdir(), "netta-profile-"));
    mkdirSync(join(profile, "Default"));
    writeFileSync(join(profile, "Default", "Preferences"),
                  JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: ["--disable-gpu"],
    });
    const tab = await context.newPage();
    const errors = [];
    tab.on("pageerror", (error) => errors.push(error.message));
    tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    await tab.goto(url);
    check("storage blocked: the page really has none",
          await tab.evaluate(() => { try { localStorage.getItem("x"); return false; } catch { return true; } }));
    check("storage blocked: the board appears", await boardShown(tab));
    check("storage blocked: one line says nothing will be saved",
          await eventually(() => messageShown(tab, "このブラウザーはこのページのデータを保存しない設定のため、ゲームは保存されません。",
                                               "This browser keeps no data for this page: the game will not be saved.")) &&
          (await tab.evaluate(() => document.querySelectorAll("#status p").length)) === 2);
    await tab.keyboard.type("413");
    check("storage blocked: the game plays", await shows(tab, 370, 292, 0xFFFFFF));
    await tab.keyboard.type("12");
    await shows(tab, 210, 292, 0xFFFFFF);
    check("storage blocked: said once, not at every move",
          (await tab.evaluate(() => document.querySelectorAll("#status p").length)) <= 2);
    const switched = tab.waitForEvent("load");
    await tab.click('#language [data-lang="en"]');
    await switched;
    check("storage blocked: the language switch says it lasts until the tab is closed",
          await eventually(() => messageShown(tab, "このブラウザーはデータを保存しない設定のため、言語の切り替えはこのタブを閉じるまでです。", "until this tab is closed")));
    check("storage blocked: ... switches all the same, and the game plays on",
          await tab.evaluate(() => document.querySelector('#language [aria-pressed="true"]').dataset.lang === "en") &&
          await shows(tab, 370, 292, 0xFFFFFF) && await shows(tab, 210, 292, 0xFFFFFF));
    check("storage blocked: no error and no unseen rejection", errors.length === 0, errors.join("; "));
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
