// SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
// SPDX-License-Identifier: GPL-2.0-or-later
// Lighthouse's four scores for the built page, mobile and desktop, on this machine's Chromium,
// with the metrics behind the performance score. The files are served gzip-compressed, as a
// web server sends them (Lighthouse's simulated network counts the bytes on the wire).
//   node bench/web_lighthouse.mjs BUILD_WEB_DIR LIGHTHOUSE_DIR
//   LIGHTHOUSE_DIR: a folder where `npm install lighthouse` was run (it is not one of the
//   project's own dependencies)
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./browser_usage.mjs";

const [root, tools] = process.argv.slice(2);
const cli = join(tools, "node_modules", "lighthouse", "cli", "index.js");
const { base, close } = await serve(root, {}, { gzip: true });
const out = mkdtempSync(join(tmpdir(), "netta-lighthouse-"));
try {
  for (const preset of ["mobile", "desktop"]) {
    const report = join(out, `${preset}.json`);
    // Not a synchronous call: this process serves the page meanwhile.
    await promisify(execFile)(process.execPath, [cli, `${base}/`, ...(preset === "desktop" ? ["--preset=desktop"] : []),
                                     "--chrome-flags=--headless=new --no-sandbox --disable-gpu",
                                     "--output=json", `--output-path=${report}`, "--quiet"],
                 { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || "/usr/bin/chromium" } });
    const result = JSON.parse(readFileSync(report, "utf8"));
    const scores = ["performance", "accessibility", "best-practices", "seo"]
      .map((id) => `${id} ${Math.round(result.categories[id].score * 100)}`);
    const metrics = result.categories.performance.auditRefs.filter((ref) => ref.weight > 0)
      .map((ref) => `${ref.id} ${result.audits[ref.id].displayValue} (${result.audits[ref.id].score})`);
    console.log(`Lighthouse ${result.lighthouseVersion}, ${preset}: ${scores.join(", ")}; ${metrics.join(", ")}`);
  }
} finally {
  close();
  rmSync(out, { recursive: true, force: true });
}
