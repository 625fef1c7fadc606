// The whole browser's cost while the game's page waits for a key after a beep, beside
// about:blank in the same browser: CPU and wake-ups of every process and thread of Chromium,
// read from /proc (a page's own task time leaves out the audio threads), three rounds of 10 s.
//   node bench/web_idle.mjs BUILD_WEB_DIR      (playwright-core from tests/web/node_modules)
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { extname, join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(new URL("../tests/web/", import.meta.url));
const { chromium } = require("playwright-core");
const root = process.argv[2];
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };
const server = createServer(async (request, response) => {
  const path = new URL(request.url, "http://127.0.0.1").pathname;
  try {
    const file = join(root, path === "/" ? "index.html" : path.slice(1));
    const body = await readFile(file);  // before the head: a missing file is a 404
    response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" })
      .end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

async function children() {  // pid -> parent pid, for every process
  const parents = new Map();
  for (const name of await readdir("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  return parents;
}
async function usage(rootPid) {  // CPU ticks and context switches of the tree under rootPid
  const parents = await children();
  const tree = new Set([rootPid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) if (tree.has(parent) && !tree.has(pid)) { tree.add(pid); grown = true; }
  }
  let ticks = 0, switches = 0;
  for (const pid of tree) {
    try {
      for (const task of await readdir(`/proc/${pid}/task`)) {
        const stat = await readFile(`/proc/${pid}/task/${task}/stat`, "utf8");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        ticks += Number(fields[11]) + Number(fields[12]);
        const status = await readFile(`/proc/${pid}/task/${task}/status`, "utf8");
        for (const m of status.matchAll(/ctxt_switches:\s+(\d+)/g)) switches += Number(m[1]);
      }
    } catch {}
  }
  return { ticks, switches };
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                        args: ["--disable-gpu", "--disable-background-networking"] });
// The browser is the chromium process this script started.
const pid = [...(await children())].find(([child, parent]) => parent === process.pid &&
                                          child !== process.pid)[0];
const page = await browser.newPage();
async function measure(label, prepare) {
  const cpu = [], wakes = [];
  for (let round = 0; round < 3; round++) {
    await prepare();
    await new Promise((r) => setTimeout(r, 2000));
    const a = await usage(pid);
    await new Promise((r) => setTimeout(r, 10000));
    const b = await usage(pid);
    cpu.push((b.ticks - a.ticks) / 10);  // ticks of 10 ms over 10 s: % of a core
    wakes.push((b.switches - a.switches) / 10);
  }
  console.log(`${label}: CPU median ${median(cpu).toFixed(2)} % (${cpu.join(", ")}), ` +
              `wake-ups median ${median(wakes).toFixed(0)} a second (${wakes.join(", ")})`);
}
await measure("about:blank", () => page.goto("about:blank"));
const atQuestion = async () => {
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForTimeout(1000);
  await page.keyboard.press("x");  // refused: a beep
};
await measure("the game waiting after a beep", atQuestion);
await measure("the same with the audio left running (as before)", async () => {
  await atQuestion();
  // A context kept running, as the page had it before it suspended its own while quiet.
  await page.evaluate(async () => { window.kept = new AudioContext(); await window.kept.resume(); });
});
await browser.close();
server.close();
