// The hidden-line view of a model as the browser build draws it, timed in
// headless Chromium: the page's model picker is given the file, then "h" is
// pressed again and again, each view ended by another key. A view's time
// runs from the moment the program reads the "h" to the moment it waits with
// the whole picture on the canvas, both told by the page's own hooks. With
// two page folders both pages are loaded at once and take turns, view by
// view, so that both see the same load.
//
//   node h_view_time.mjs --model FILE [--views N] PAGE_DIR [OTHER_PAGE_DIR]
//
// PAGE_DIR holds index.html, solids.js and solids.wasm (build/web/web). Prints
// each page's median, best and first view in milliseconds over N views (10
// unless told) and, with two pages, the median of the views' ratios. The
// chromium binary is CHROMIUM, else /usr/bin/chromium.
import { basename } from "node:path";
import { parseArgs } from "node:util";

import { chromium } from "playwright-core";

import { servePage } from "./serve_page.mjs";

const { values: args, positionals: pages } = parseArgs({
  options: { model: { type: "string" }, views: { type: "string", default: "10" } },
  allowPositionals: true,
});
const views = Number(args.views);
if (!args.model || pages.length < 1 || pages.length > 2 || !(views >= 1)) {
  console.error("usage: node h_view_time.mjs --model FILE [--views N] PAGE_DIR [OTHER_PAGE_DIR]");
  process.exit(2);
}

// A guard against a page that never answers, never a measure.
const patience = 120_000;

// Opens the page, gives it the model and waits for the viewer's first wait
// for a key; the page's hooks then note when "h" is read and when the view
// that follows waits for the key that ends it.
async function open(browser, root) {
  const server = await servePage(root);
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.solids.state === "waiting", null, { timeout: patience });
  const runs = await page.evaluate(() => window.solids.runStarts);
  await page.setInputFiles("#model-files", args.model);
  await page.waitForFunction((n) => window.solids.runStarts > n && window.solids.state === "waiting",
                             runs, { timeout: patience });
  if (!(await page.evaluate(() => window.solids.modelsLoaded))) {
    throw new Error(`${root}: the page refused ${args.model}: ${await page.evaluate(() => window.solids.modelMessage)}`);
  }
  await page.evaluate(() => {
    const solids = window.solids;
    solids.hViews = [];
    const taken = Module.onKeyTaken;
    Module.onKeyTaken = function (byte) {
      if (byte === 104) solids.hRead = performance.now();
      taken(byte);
    };
    const polling = Module.onPolling;
    Module.onPolling = function () {
      polling();
      if (solids.hRead !== null) solids.hViews.push(performance.now() - solids.hRead);
      solids.hRead = null;
    };
    solids.hRead = null;
  });
  await page.locator("#screen").click();
  return { page, server, root, times: [] };
}

// One H view: its time in milliseconds; the program waits for a key after it.
async function hView(p) {
  const done = await p.page.evaluate(() => window.solids.hViews.length);
  const taken = await p.page.evaluate(() => window.solids.keysTaken.length);
  await p.page.keyboard.press("h");
  await p.page.waitForFunction((n) => window.solids.hViews.length > n, done, { timeout: patience });
  const ms = await p.page.evaluate(() => window.solids.hViews.at(-1));
  await p.page.keyboard.press("x");
  await p.page.waitForFunction((n) => window.solids.keysTaken.length >= n && window.solids.state === "waiting",
                               taken + 2, { timeout: patience });
  return ms;
}

function median(list) {
  const a = [...list].sort((x, y) => x - y);
  const n = a.length;
  return n % 2 ? a[(n - 1) / 2] : (a[n / 2 - 1] + a[n / 2]) / 2;
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
});
let status = 0;
try {
  const opened = [];
  for (const root of pages) opened.push(await open(browser, root));
  for (let v = 0; v < views; ++v) {
    for (const p of opened) p.times.push(await hView(p));
  }
  console.log(`H view of ${basename(args.model)} in Chromium, ${views} views each`);
  for (const [i, p] of opened.entries()) {
    console.log(`${i === 0 ? "this " : "other"} ${p.root}: median ${median(p.times).toFixed(1)} ms, ` +
                `best ${Math.min(...p.times).toFixed(1)} ms, first ${p.times[0].toFixed(1)} ms`);
  }
  if (opened.length === 2) {
    const ratios = opened[0].times.map((t, k) => t / opened[1].times[k]);
    console.log(`this/other: median of the views' ratios ${median(ratios).toFixed(3)}`);
  }
  for (const p of opened) p.server.close();
} catch (error) {
  console.error(String(error));
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
