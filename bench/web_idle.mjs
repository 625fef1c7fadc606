// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// The whole browser's cost while the game's page waits for a key after a beep, beside
// about:blank in the same browser: CPU and wake-ups of every process and thread of Chromium,
// read from /proc (a page's own task time leaves out the audio threads), three rounds of 10 s.
//   node bench/web_idle.mjs BUILD_WEB_DIR      (playwright-core from tests/web/node_modules)
import { createRequire } from "node:module";
import { launchChromium, median, serve, usage } from "./browser_usage.mjs";

const require = createRequire(new URL("../tests/web/", import.meta.url));
const { chromium } = require("playwright-core");
const { base, close } = await serve(process.argv[2]);

const { browser, pid } = await launchChromium(chromium);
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
  await page.goto(`${base}/`);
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
close();
