// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// What the page benchmarks share: a server for the built page, Chromium started so that its
// processes can be found, and their CPU and wake-ups read from /proc (a page's own task time
// leaves out the browser's other processes and the audio threads).
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };

// Serves the files of `root`, and the pages of `made` (path -> HTML) beside them; resolves to
// the base URL and a close function. With `gzip`, compressed for a browser that accepts it, as
// a web server sends them.
export async function serve(root, made = {}, { gzip = false } = {}) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    if (made[path]) {
      response.writeHead(200, { "content-type": types[".html"] }).end(made[path]);
      return;
    }
    try {
      const file = join(root, path === "/" ? "index.html" : path.slice(1));
      const body = await readFile(file);  // before the head: a missing file is a 404
      const compress = gzip && /\bgzip\b/.test(request.headers["accept-encoding"] || "");
      response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream",
                                ...(compress ? { "content-encoding": "gzip" } : {}) })
        .end(compress ? gzipSync(body, { level: 9 }) : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { base: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// The fields of a /proc stat line after the command's name, which may hold blanks and ')'.
const statFields = (stat) => stat.slice(stat.lastIndexOf(")") + 2).split(" ");

async function parents() {  // pid -> parent pid, for every process
  const parent = new Map();
  for (const name of await readdir("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parent.set(Number(name), Number(statFields(await readFile(`/proc/${name}/stat`, "utf8"))[1]));
    } catch {}
  }
  return parent;
}

// Chromium, headless and without the GPU, with the pid of its first process (the one this
// script started), under which every other one runs. `options` may replace the arguments or
// ask for a window (headless: false, under the X server DISPLAY names).
export async function launchChromium(chromium, options = {}) {
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                          args: ["--disable-gpu", "--disable-background-networking"],
                                          ...options });
  const pid = [...(await parents())].find(([child, parent]) => parent === process.pid &&
                                          child !== process.pid)[0];
  return { browser, pid };
}

// rootPid and every process under it.
async function processTree(rootPid) {
  const parent = await parents();
  const tree = new Set([rootPid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, up] of parent) if (tree.has(up) && !tree.has(pid)) { tree.add(pid); grown = true; }
  }
  return tree;
}

// CPU ticks (10 ms) and context switches of every thread of every process under rootPid.
export async function usage(rootPid) {
  const tree = await processTree(rootPid);
  let ticks = 0, switches = 0;
  for (const pid of tree) {
    try {
      for (const task of await readdir(`/proc/${pid}/task`)) {
        const fields = statFields(await readFile(`/proc/${pid}/task/${task}/stat`, "utf8"));
        ticks += Number(fields[11]) + Number(fields[12]);
        const status = await readFile(`/proc/${pid}/task/${task}/status`, "utf8");
        for (const m of status.matchAll(/ctxt_switches:\s+(\d+)/g)) switches += Number(m[1]);
      }
    } catch {}
  }
  return { ticks, switches };
}

// Every thread under rootPid: its process's kind (browser, renderer, gpu-process, or a utility's
// service), its name, and its CPU time (ns, schedstat) and context switches so far.
export async function threads(rootPid) {
  const tree = await processTree(rootPid);
  const found = [];
  for (const pid of tree) {
    try {
      const line = (await readFile(`/proc/${pid}/cmdline`, "utf8")).split(/[\0 ]/);  // retitled: blanks between
      const flag = (name) => (line.find((a) => a.startsWith(`--${name}=`)) || "").split("=")[1];
      const kind = flag("utility-sub-type") || flag("type") || "browser";
      for (const task of await readdir(`/proc/${pid}/task`)) {
        const at = `/proc/${pid}/task/${task}`;
        const name = (await readFile(`${at}/comm`, "utf8")).trim();
        const ns = Number((await readFile(`${at}/schedstat`, "utf8")).split(" ")[0]);
        const status = await readFile(`${at}/status`, "utf8");
        let switches = 0;
        for (const m of status.matchAll(/ctxt_switches:\s+(\d+)/g)) switches += Number(m[1]);
        found.push({ pid, tid: Number(task), kind, name, ns, switches });
      }
    } catch {}  // gone meanwhile
  }
  return found;
}

// The game of the served page at `base` played in `page` up to its replay: 8 discs solved in the
// least moves (30), then every beep of them sounded. The moves are typed faster than their beeps
// sound: this returns once the page has suspended its audio, so that a replay measured next
// hears none of them.
const listening = new WeakSet();  // the pages whose audio context is kept as window.heard
export async function solveEightDiscs(page, base) {
  if (!listening.has(page)) {
    listening.add(page);
    await page.addInitScript(() => {
      const Made = window.AudioContext;
      window.AudioContext = class extends Made {
        constructor(...args) { super(...args); window.heard = this; }
      };
    });
  }
  await page.goto(`${base}/`);
  await page.waitForFunction(() => window.Module && Module.netta && Module.netta.wake);
  await page.keyboard.press("8");
  for (const key of "121213132323121231313232121213132323212131312323121213132323") {
    await page.waitForFunction(() => Module.netta.keys.length === 0 && Module.netta.wake);
    await page.keyboard.press(key);
  }
  await page.waitForFunction(() => Module.netta.keys.length === 0 && Module.netta.wake);
  await page.waitForFunction(() => window.heard && window.heard.state === "suspended", null, { timeout: 30000 });
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
