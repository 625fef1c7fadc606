// Drives the web build (build/web/) in headless Chromium, served on 127.0.0.1: the board's
// colours on the canvas, a 2-disc game solved in 2 moves, 9 ending the game, that the page
// does no work while it waits for a key, and the language switch.
// Usage: node web_test.mjs PAGE_DIR [FRAME_HASH]
//   FRAME_HASH: the native frame_hash tool, to check the canvas against the native picture
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join } from "node:path";
import { chromium } from "playwright-core";

const root = process.argv[2];
const frameHash = process.argv[3];
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };
const server = createServer(async (request, response) => {
  const path = new URL(request.url, "http://127.0.0.1").pathname;
  const file = join(root, path === "/" ? "index.html" : path.replace(/^\/+/, ""));
  if (!file.startsWith(root)) return response.writeHead(403).end();
  try {
    const body = await readFile(file);
    response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" }).end(body);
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
  check("the touch keys are named in Japanese", labels.join(",") === "リターン,スペース,キーの案内 (F1),ヒント (F2)", labels.join(","));
  const legend = await page.locator("#legend").textContent();
  check("a key legend, Japanese and English", legend.includes("終了") && legend.includes("quit"));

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
      return getComputedStyle(mark).visibility === "visible" && mark.textContent === "paused";
    })));
    await tab.keyboard.press(" ");
    await tab.reload();
    check("language: still English after a reload", await shows(native(true, "")));
    await tab.click('#language [data-lang="ja"]');
    check("language: back to 日本語", await shows(native(false, "")));
    check("language: 日本語 pressed again", (await pressed()) === "日本語", await pressed());
    await context.close();
  }

  // Every screen: the whole picture inside the visual viewport, sharp, and the touch keys in
  // reach where there is touch.
  const screens = [
    [360, 740, 3, true], [390, 844, 3, true], [412, 915, 2.625, true], [740, 360, 3, true],
    [768, 1024, 2, true], [1280, 800, 1, false], [1366, 768, 1, false], [1920, 1080, 1, false],
    [2560, 1440, 2, false],
  ];
  for (const [width, height, dpr, touch] of screens) {
    const name = `${width}x${height}@${dpr}${touch ? " touch" : ""}`;
    const context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch,
    });
    const phone = await context.newPage();
    await phone.goto(url);
    const shown = await phone.waitForFunction(() => {
      const d = document.getElementById("screen").getContext("2d").getImageData(0, 0, 1, 1).data;
      return d[0] === 0x55 && d[1] === 0xff && d[2] === 0xff;
    }, null, { timeout: 20000 }).then(() => true, () => false);
    check(`${name}: the board is drawn`, shown);
    const colours = await phone.evaluate(() => [[10, 10], [248, 200], [300, 310]].map(([x, y]) => {
      const d = document.getElementById("screen").getContext("2d").getImageData(x, y, 1, 1).data;
      return ((d[0] << 16) | (d[1] << 8) | d[2]).toString(16).toUpperCase().padStart(6, "0");
    }));
    check(`${name}: title, peg and base in their colours`, colours.join(",") === "FF55FF,00AAAA,00AAAA",
          colours.join(","));
    const box = await phone.evaluate(() => {
      const view = window.visualViewport;
      const r = document.getElementById("screen").getBoundingClientRect();
      const keys = [...document.querySelectorAll("#keys button")].map((b) => b.getBoundingClientRect());
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
               viewWidth: view.width, viewHeight: view.height, dpr: window.devicePixelRatio,
               keys: keys.map((k) => ({ left: k.left, top: k.top, right: k.right, bottom: k.bottom,
                                        width: k.width, height: k.height })),
               keysShown: getComputedStyle(document.getElementById("keys")).display !== "none" };
    });
    const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= box.viewWidth + 0.5 &&
                          r.bottom <= box.viewHeight + 0.5;
    check(`${name}: the picture is inside the viewport`, inside(box), JSON.stringify(box));
    const scale = (box.width * box.dpr) / 640;
    check(`${name}: whole device pixels per picture pixel, or a fit below 2`,
          scale < 2 || Math.abs(scale - Math.round(scale)) < 1e-6, `(${scale})`);
    check(`${name}: no more than a third of the viewport's width is left unused`,
          box.width >= (box.viewWidth - (touch && width > height ? 180 : 0)) * 0.6 ||
          box.bottom - box.top >= box.viewHeight * 0.55, JSON.stringify(box));
    if (touch) {
      check(`${name}: the touch keys show`, box.keysShown);
      check(`${name}: every touch key is inside the viewport, at least 44 px`,
            box.keys.every((k) => inside(k) && k.width >= 44 && k.height >= 44),
            JSON.stringify(box.keys.filter((k) => !inside(k))));
      check(`${name}: the keys are beside or below the picture, not on it`,
            box.keys.every((k) => k.top >= box.bottom - 0.5 || k.left >= box.right - 0.5));
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
