// The browser build in headless Chromium, driven as a user would: the page is
// served from a local server, keys are pressed on the canvas, and the canvas's
// pixels are compared with the in-memory display's pictures of the same keys.
//
//   node browser_test.mjs --page DIR --start START.png --hidden HIDDEN.png --keys KEYS.png
//                         --data DATA --one-model ONE.png --two-models TWO.png
//                         --flat-model FLAT.png
//                         --written WRITTEN --written-pair PAIR.png --written-3mf 3MF.png
//                         [--step STEP.png --step-faces K]
//
// DIR holds index.html, solids.js and solids.wasm. The pictures are
// solids-snapshot's with --keys "", "3 r <Up> h" and "3 r <Up> h x", and
// with --model DATA/cube.off, and --model DATA/l_prism.off --model
// DATA/cube.off; DATA is the tests' folder of model files. WRITTEN holds the
// fixtures the tests' writer makes, and PAIR is the picture of --model
// WRITTEN/l_prism.gltf --model WRITTEN/cube.glb, 3MF that of --model
// WRITTEN/two_cubes.3mf. The step picture
// is its --keys "3 r <Up> h" --paint-step K.
// With --drag DRAG.png --touch-drag TOUCH.png (solids-snapshot's
// --keys "3 r <Drag 64,0> <Drag 0,-32>" and "<Drag 64,0> <Drag 0,-64>"), the
// canvas's drags by mouse and by touch and its wheel are checked too.
// The chromium binary is CHROMIUM, else /usr/bin/chromium. Exit code 0 when
// every check holds.
import { mkdtemp, readFile, rm, truncate, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { parseArgs } from "node:util";

import { chromium } from "playwright-core";

import { readPng } from "./png.mjs";
import { servePage } from "./serve_page.mjs";

const wallStart = performance.now();
const { values: args } = parseArgs({
  options: {
    page: { type: "string" },
    start: { type: "string" },
    hidden: { type: "string" },
    keys: { type: "string" },
    data: { type: "string" },
    "one-model": { type: "string" },
    "two-models": { type: "string" },
    "flat-model": { type: "string" },
    written: { type: "string" },
    "written-pair": { type: "string" },
    "written-3mf": { type: "string" },
    step: { type: "string" },
    "step-faces": { type: "string" },
    drag: { type: "string" },
    "touch-drag": { type: "string" },
    lines: { type: "string" },
  },
});
if (!args.page || !args.start || !args.hidden || !args.keys || !args.data || !args["one-model"] ||
    !args["two-models"] || !args["flat-model"] || !args.written || !args["written-pair"] || !args["written-3mf"]) {
  console.error("usage: node browser_test.mjs --page DIR --start START.png --hidden HIDDEN.png --keys KEYS.png " +
                "--data DATA --one-model ONE.png --two-models TWO.png --flat-model FLAT.png " +
                "--written WRITTEN " +
                "--written-pair PAIR.png --written-3mf 3MF.png");
  process.exit(2);
}

// A guard against a hang, never a measure: every wait ends long before it
// when the page works.
const patience = 30_000;

// A page that freezes the browser's main thread leaves some Playwright calls
// (key presses, evaluations) waiting without a limit of their own.
const watchdog = setTimeout(() => {
  console.log("FAIL the page stopped answering: the program does not yield to the browser");
  process.exit(1);
}, 3 * patience);
watchdog.unref();

const failures = [];
function check(condition, what) {
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
  if (!condition) failures.push(what);
}

async function canvasPixels(page) {
  const picture = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
  });
  return { ...picture, rgba: Buffer.from(picture.rgba, "base64") };
}

// The number of pixels that differ, and the first of them.
function compare(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let differing = 0;
  let first = "";
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (actual.rgba.compare(expected.rgba, i, i + 4, i, i + 4) !== 0) {
      if (differing++ === 0) {
        const p = i / 4;
        first = ` first at (${p % expected.width}, ${Math.floor(p / expected.width)}):` +
            ` ${[...actual.rgba.subarray(i, i + 3)]} instead of ${[...expected.rgba.subarray(i, i + 3)]}`;
      }
    }
  }
  return differing === 0 ? "" : `${differing} pixels differ;${first}`;
}

// The pixels that differ, and the colours the canvas has there.
function differences(actual, expected) {
  let count = 0;
  const colours = new Set();
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (actual.rgba.compare(expected.rgba, i, i + 4, i, i + 4) !== 0) {
      ++count;
      colours.add([...actual.rgba.subarray(i, i + 3)].join(","));
    }
  }
  return { count, colours };
}

async function checkPicture(page, reference, what) {
  const difference = compare(await canvasPixels(page), reference);
  check(difference === "", `${what}${difference ? ": " + difference : ""}`);
}

// Waits until the program has read `count` bytes in all and waits for more.
async function waitForKeys(page, count) {
  await page.waitForFunction(
      (n) => window.solids.keysTaken.length >= n && window.solids.state === "waiting", count,
      { timeout: patience });
}

// Keys as Playwright names them, with the bytes the desktop gives for them.
function keyTable() {
  const table = [];
  for (let d = 0; d <= 9; ++d) table.push([`Digit${d}`, [48 + d]]);
  // The number row gives its digit with Shift too, as on the desktop.
  table.push(["Shift+Digit5", [53]]);
  for (let c = 0; c < 26; ++c) {
    const lower = String.fromCharCode(97 + c);
    if (lower === "q") continue;  // quits: Esc ends the table instead
    table.push([`Key${lower.toUpperCase()}`, [97 + c]]);
    table.push([`Shift+Key${lower.toUpperCase()}`, [65 + c]]);
  }
  table.push(["Space", [32]], ["Minus", [45]], ["Enter", [13]], ["Backspace", [8]], ["Tab", [9]]);
  const extended = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, PageUp: 73, PageDown: 81,
    Home: 71, End: 79, Insert: 82, Delete: 83, F11: 133, F12: 134,
  };
  for (let f = 1; f <= 10; ++f) extended[`F${f}`] = 58 + f;
  for (const [name, scanCode] of Object.entries(extended)) table.push([name, [0, scanCode]]);
  // The keypad with NumLock off, as Playwright's keyboard has it: cursor keys;
  // its 5 gives nothing there.
  table.push(["Numpad8", [0, 72]], ["Numpad3", [0, 81]], ["Numpad5", []], ["NumpadEnter", [13]],
             ["NumpadAdd", [43]], ["NumpadMultiply", [42]]);
  // Browser commands are not the program's: nothing reaches it.
  table.push(["Control+KeyA", []], ["Alt+KeyV", []]);
  return table;
}

// Waits until the program has read 3 r Up h and polls for the key that ends
// the hidden-line view: its picture is whole.
async function waitForHiddenView(page) {
  await page.waitForFunction(() => window.solids.keysTaken.length >= 5 && window.solids.polling,
                             null, { timeout: patience });
}

// Waits for a run begun after `before` runs to wait for its first key.
async function waitForRun(page, before) {
  await page.waitForFunction(
      (n) => window.solids.runStarts > n && window.solids.state === "waiting", before,
      { timeout: patience });
}

// A flat grid of n x n quads: large enough that its build takes a while.
function gridOff(n) {
  const w = n + 1;
  const lines = ["OFF", `${w * w} ${n * n} 0`];
  for (let y = 0; y < w; ++y) for (let x = 0; x < w; ++x) lines.push(`${x} ${y} 0`);
  for (let y = 0; y < n; ++y) {
    for (let x = 0; x < n; ++x) {
      lines.push(`4 ${y * w + x} ${y * w + x + 1} ${(y + 1) * w + x + 1} ${(y + 1) * w + x}`);
    }
  }
  return lines.join("\n") + "\n";
}

// Model files through the page's picker and by a drop on the page: good ones
// restart the viewer with them (the same pixels as solids-snapshot --model),
// a bad one is told in one line and leaves the running viewer as it was.
async function checkModelFiles(browser, url) {
  const data = (name) => join(args.data, name);
  const oneModel = readPng(args["one-model"]);
  const twoModels = readPng(args["two-models"]);
  const page = await browser.newPage({ viewport: { width: 1000, height: 900 } });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(url);
  await waitForKeys(page, 0);
  const runs = () => page.evaluate(() => window.solids.runStarts);
  const message = () => page.evaluate(() => window.solids.modelMessage);

  const lookOff = () => page.evaluate(() => ["crease-less", "crease-more", "flat-faces"].every(
      (id) => document.getElementById(id).getAttribute("aria-disabled") === "true"));
  check(await lookOff(), "the crease angle and flat faces wait for model files");
  let before = await runs();
  await page.setInputFiles("#model-files", data("cube.off"));
  await waitForRun(page, before);
  await checkPicture(page, oneModel, "a model chosen in the picker shows as solids-snapshot --model draws it");
  check(!await lookOff(), "model files shown make the crease angle and flat faces live");

  // Flat faces and a crease angle of 0 start the viewer again with the same
  // file: its hidden-line view is solids-snapshot --crease 0 --flat's, and
  // the keys stay with the canvas.
  await page.locator("#screen").click();
  before = await runs();
  await page.click("#flat-faces");
  await waitForRun(page, before);
  for (let i = 0; i < 8; ++i) {
    before = await runs();
    await page.click("#crease-less");
    await waitForRun(page, before);
  }
  check(await page.evaluate(() => document.activeElement.id === "screen"),
        "the look's buttons leave the keys with the canvas");
  await page.keyboard.press("h");
  await page.waitForFunction(() => window.solids.polling === true, null, { timeout: patience });
  await checkPicture(page, readPng(args["flat-model"]),
                     "the hidden-line view with flat faces at crease angle 0, as the snapshot tool's");
  before = await runs();
  await page.click("#flat-faces");
  await waitForRun(page, before);
  for (let i = 0; i < 8; ++i) {
    before = await runs();
    await page.click("#crease-more");
    await waitForRun(page, before);
  }
  await checkPicture(page, oneModel, "back to the look the page starts with");

  before = await runs();
  await page.setInputFiles("#model-files", data("bad/two_coordinates.off"));
  await page.waitForFunction(() => window.solids.modelMessage !== "", null, { timeout: patience });
  const refused = await message();
  check(refused === "solids: two_coordinates.off:7: expected 3 coordinates, found 2",
        `a bad file is told on the page as the program tells it: ${JSON.stringify(refused)}`);
  check(await page.locator("#model-message").isVisible(), "the page shows the line");
  check(await runs() === before, "a bad file does not restart the viewer");
  await checkPicture(page, oneModel, "after a bad file the viewer shows what it showed");
  await page.locator("#screen").click();
  await page.keyboard.press("x");
  await waitForKeys(page, 1);
  check(await runs() === before, "and goes on taking keys");

  const six = ["cube.off", "cube.obj", "cube.stl", "tetra.stl", "l_prism.off", "coloured.off"].map(data);
  await page.setInputFiles("#model-files", six);
  await page.waitForFunction(() => /at most/.test(window.solids.modelMessage), null, { timeout: patience });
  check(await message() === "solids: at most 5 model files, 6 given", `six files are refused: ${await message()}`);

  // A file of gigabytes (sparse: no disk is spent) is refused on its size,
  // before the page reads it.
  const scratch = await mkdtemp(join(tmpdir(), "solids-web-"));
  try {
    const large = join(scratch, "scan.ply");
    await writeFile(large, "");
    await truncate(large, 3 * 2 ** 30);
    await page.setInputFiles("#model-files", large);
    await page.waitForFunction(() => /limit/.test(window.solids.modelMessage), null, { timeout: patience });
    check(await message() === "solids: scan.ply: file of 3221225472 bytes, more than the limit of " +
          "1073741824 bytes (1 GiB)", `a file over 1 GiB is refused unread: ${await message()}`);
    check(await runs() === before, "a file too large does not restart the viewer");
  } finally {
    await rm(scratch, { recursive: true, force: true });
  }

  // A drop on the page: the files as the browser hands them over.
  const drop = async (paths) => {
    const dropped = [];
    for (const path of paths) {
      dropped.push({ name: basename(path), bytes: [...(await readFile(path))] });
    }
    await page.evaluate((files) => {
      const transfer = new DataTransfer();
      for (const file of files) transfer.items.add(new File([new Uint8Array(file.bytes)], file.name));
      const target = document.getElementById("screen");
      target.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
      target.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, dropped);
  };
  // A .gltf dropped with its .bin: one model, beside a GLB.
  const written = (name) => join(args.written, name);
  before = await runs();
  await drop([written("l_prism.gltf"), written("l_prism.bin"), written("cube.glb")]);
  await waitForRun(page, before);
  await checkPicture(page, readPng(args["written-pair"]),
                     "a .gltf dropped with its .bin, and a .glb, show as solids-snapshot draws them");
  check(await message() === "", `the glTF files leave no message: ${await message()}`);
  before = await runs();
  await drop([written("l_prism.gltf")]);
  await page.waitForFunction(() => /not given/.test(window.solids.modelMessage), null, { timeout: patience });
  check(/^solids: l_prism\.gltf:[0-9]+: buffer 0: "l_prism\.bin": not given with the model$/.test(await message()),
        `a .gltf dropped without its .bin is told so: ${await message()}`);
  check(await runs() === before, "a .gltf without its .bin does not restart the viewer");
  before = await runs();
  await page.setInputFiles("#model-files", written("two_cubes.3mf"));
  await waitForRun(page, before);
  await checkPicture(page, readPng(args["written-3mf"]),
                     "a 3MF chosen in the picker shows as solids-snapshot draws it");

  before = await runs();
  await drop([data("l_prism.off"), data("cube.off")]);
  await waitForRun(page, before);
  await checkPicture(page, twoModels, "two models dropped on the page show as solids-snapshot draws them");
  const digits = await page.locator("#digits-do").textContent();
  check(/^select 1 l_prism, 2 cube /.test(digits), `the key table says what the digits select: "${digits}"`);
  check(await message() === "", "good files leave no message");

  // After the program ended, files start it again with them.
  await page.locator("#screen").click();
  await page.keyboard.press("q");
  await page.locator("#ended").waitFor({ state: "visible", timeout: patience });
  before = await runs();
  await page.setInputFiles("#model-files", data("cube.off"));
  await waitForRun(page, before);
  check(await page.locator("#ended").isHidden(), "files given after the end start the viewer again");
  await checkPicture(page, oneModel, "with the model given");

  // A long build is shown on the canvas as it grows, before the first wait.
  before = await runs();
  await page.setInputFiles("#model-files", { name: "grid.off", mimeType: "text/plain",
                                             buffer: Buffer.from(gridOff(300)) });
  await waitForRun(page, before);
  const presents = await page.evaluate(() => window.solids.presentsBeforeWait);
  check(presents > 1, `a long build shows on the page as it grows (${presents} pictures before the first wait)`);
  check(errors.length === 0, `no errors on the models' page${errors.length ? ": " + errors.join("; ") : ""}`);
  await page.close();
}

// The painting panel of the H view: the slider near step k, the step buttons
// to k exactly; the canvas then shows the page after k faces with face k
// outlined, that step's trace lines beside it, and the keys stay the canvas's.
async function checkPaintingPanel(page, stepPicture, k) {
  await page.locator("#painting").waitFor({ state: "visible", timeout: patience });
  const steps = await page.evaluate(() => window.solids.paintSteps);
  check(steps >= k, `the painting panel shows the view's ${steps} faces`);
  const slider = await page.locator("#paint-slider").boundingBox();
  await page.mouse.click(slider.x + slider.width * k / steps, slider.y + slider.height / 2);
  for (let tries = 0; tries < 20; ++tries) {
    const shown = await page.evaluate(() => window.solids.paintStep);
    if (shown === k) break;
    await page.locator(shown < k ? "#paint-forward" : "#paint-back").click();
  }
  check(await page.evaluate(() => window.solids.paintStep) === k, `the panel reaches step ${k}`);
  const d = differences(await canvasPixels(page), stepPicture);
  check(d.count > 0 && d.colours.size === 1,
        `after ${k} faces the canvas is solids-snapshot --paint-step ${k} but for the outline ` +
        `of face ${k} (${d.count} pixels in ${[...d.colours].join(" ")})`);
  const trace = await page.locator("#paint-trace").textContent();
  check(/^paint \S+ side [12] colour/m.test(trace) && /^scan /m.test(trace),
        `step ${k}'s trace lines are shown: ${JSON.stringify(trace.split("\n")[0])}`);
  // A touch on a step button, then the first and the last step.
  await page.locator("#paint-back").dispatchEvent("pointerdown", { pointerType: "touch", isPrimary: true });
  check(await page.evaluate(() => window.solids.paintStep) === k - 1, "a touch on the back button steps back");
  await page.locator("#paint-last").click();
  check(await page.evaluate(() => window.solids.paintStep) === steps, "the last button shows every face");
  check(await page.evaluate(() => document.activeElement.id === "screen"),
        "the panel never takes the keys from the canvas");
  // Clicks scroll the panel into view; the key checks below start at the top.
  await page.evaluate(() => window.scrollTo(0, 0));
}

// The panel's "Save lines" button: a download of the view's lines, the file
// solids-snapshot --lines writes for the same keys, and the keys stay the
// canvas's. The same paths and ink, though not always in the same order: the
// browser's sine may differ in its last bit, and lines of equal length can
// then be taken in another order.
function linesSummary(svg) {
  const paths = [...svg.matchAll(/<path d="([^"]*)"/g)].map((m) => m[1]);
  let ink = 0;
  for (const d of paths) {
    const n = d.match(/-?[0-9.]+/g).map(Number);
    for (let i = 2; i + 1 < n.length; i += 2) ink += Math.hypot(n[i] - n[i - 2], n[i + 1] - n[i - 1]);
  }
  const head = svg.slice(0, svg.indexOf("<path"));
  return { paths: paths.length, ink, head };
}
async function checkSaveLines(page, expected) {
  const saved = page.waitForEvent("download", { timeout: patience });
  await page.locator("#save-lines").click();
  const download = await saved;
  check(download.suggestedFilename() === "solids-lines.svg", "the lines are saved as solids-lines.svg");
  const got = linesSummary(await page.evaluate(() => window.solids.linesSaved) || "");
  const want = linesSummary(expected);
  check(got.head === want.head && got.paths === want.paths && Math.abs(got.ink - want.ink) < 1e-3 * want.ink,
        `the saved lines are solids-snapshot --lines's: ${got.paths} paths, ${got.ink.toFixed(3)} ` +
        `of ink against ${want.paths} and ${want.ink.toFixed(3)}`);
  check(await page.evaluate(() => document.activeElement.id === "screen"),
        "the save button never takes the keys from the canvas");
  await page.evaluate(() => window.scrollTo(0, 0));
}

// The canvas's drags and wheel as the keys they stand for: Playwright's mouse
// in page pixels converted to CSS pixels, a touch through the DevTools
// protocol (as a finger's events), each step waiting for its keys.
async function checkPointer(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 560 } });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(url);
  await waitForKeys(page, 0);
  await page.locator("#screen").click();
  await page.keyboard.press("3");
  await page.keyboard.press("r");
  await waitForKeys(page, 2);
  const box = await page.locator("#screen").boundingBox();
  const perPixel = box.width / 640;  // CSS pixels a page pixel
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  await page.mouse.move(cx + 64 * perPixel, cy, { steps: 16 });
  await waitForKeys(page, 6);
  await page.mouse.up();
  // A click without travel does nothing; a second drag, upwards.
  await page.mouse.click(cx, cy);
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  await page.mouse.move(cx, cy - 32 * perPixel, { steps: 8 });
  await waitForKeys(page, 8);
  await page.mouse.up();
  const dragged = JSON.stringify(await page.evaluate(() => window.solids.keysTaken));
  check(dragged === JSON.stringify([51, 114, 0, 77, 0, 77, 0, 72]),
        `a mouse drag right and one up on the pyramid in rotate mode give Right Right Up: ${dragged}`);
  await checkPicture(page, readPng(args.drag),
                     "the drags show solids-snapshot's picture of the same drags");
  // The wheel: a notch away is Page Up; with Ctrl it is the browser's zoom,
  // left to the browser and no key.
  await page.mouse.wheel(0, -100);
  await waitForKeys(page, 10);
  const zoomLeft = await page.evaluate(() => document.getElementById("screen").dispatchEvent(
      new WheelEvent("wheel", { deltaY: -100, ctrlKey: true, bubbles: true, cancelable: true })));
  const wheelTaken = await page.evaluate(() => document.getElementById("screen").dispatchEvent(
      new WheelEvent("wheel", { deltaY: 100, bubbles: true, cancelable: true })));
  await waitForKeys(page, 12);
  await page.keyboard.press("x");
  await waitForKeys(page, 13);
  const wheeled = JSON.stringify((await page.evaluate(() => window.solids.keysTaken)).slice(8));
  check(wheeled === JSON.stringify([0, 73, 0, 81, 120]) && zoomLeft && !wheelTaken,
        `the wheel gives Page Up away and Page Down towards, Ctrl+wheel stays the browser's: ${wheeled}`);
  check(errors.length === 0, `no errors on the pointer page${errors.length ? ": " + errors.join("; ") : ""}`);
  await page.close();

  // A finger on a touch screen, with the viewpoint selected: the opposite
  // arrows, each touch counted once, and the page does not scroll.
  const touch = await browser.newPage({ hasTouch: true, viewport: { width: 800, height: 600 } });
  await touch.goto(url);
  await waitForKeys(touch, 0);
  const touchBox = await touch.locator("#screen").boundingBox();
  const scale = touchBox.width / 640;
  const tx = touchBox.x + touchBox.width / 2;
  const ty = touchBox.y + touchBox.height / 2;
  const session = await touch.context().newCDPSession(touch);
  const finger = async (type, x, y) => {
    await session.send("Input.dispatchTouchEvent",
                       { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  };
  const swipe = async (dx, dy, taken) => {
    await finger("touchStart", tx, ty);
    for (let i = 1; i <= 16; ++i) await finger("touchMove", tx + dx * i / 16, ty + dy * i / 16);
    await waitForKeys(touch, taken);
    await finger("touchEnd");
  };
  await swipe(64 * scale, 0, 4);
  await swipe(0, -64 * scale, 8);
  const touched = JSON.stringify(await touch.evaluate(() => window.solids.keysTaken));
  check(touched === JSON.stringify([0, 75, 0, 75, 0, 80, 0, 80]),
        `touch drags right and up on the viewpoint give Left Left Down Down, once each: ${touched}`);
  await checkPicture(touch, readPng(args["touch-drag"]),
                     "the touch drags show solids-snapshot's picture of the same drags");
  check(await touch.evaluate(() => document.documentElement.scrollHeight > window.innerHeight &&
                                   window.scrollY === 0 &&
                                   getComputedStyle(document.getElementById("screen")).touchAction ===
                                       "pinch-zoom"),
        "a touch drag on the canvas does not scroll the page; pinching stays the browser's zoom");
  await touch.close();
}

const server = await servePage(args.page);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
});
try {
  // Lower than the page, so that a key the canvas lets through would scroll it.
  const page = await browser.newPage({ viewport: { width: 1000, height: 560 } });
  const pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(String(error)));

  const start = readPng(args.start);
  const hidden = readPng(args.hidden);
  const keys = readPng(args.keys);

  await page.goto(url);
  await waitForKeys(page, 0);
  const firstPictureMs = await page.evaluate(() => window.solids.firstPictureMs);
  await checkPicture(page, start, "the first picture is the start picture of solids-snapshot");
  const canvasBox = await page.locator("#screen").boundingBox();
  const scale = canvasBox.width / start.width;
  check(Number.isInteger(scale * (await page.evaluate(() => window.devicePixelRatio))) &&
        Math.abs(canvasBox.width / canvasBox.height - 4 / 3) < 1e-9,
        `the canvas is scaled by a whole number of device pixels at 4:3 (${canvasBox.width}x${canvasBox.height})`);

  await page.locator("#screen").click();
  check(await page.evaluate(() => document.activeElement.id === "screen"), "a click gives the canvas the keys");
  for (const key of ["3", "r", "ArrowUp", "h"]) await page.keyboard.press(key);
  // Once "h" is read, the program paints (showing the canvas now and then
  // when that takes long) and then polls for a key in its KeyPressed loop,
  // with the whole hidden-line picture shown. That the page runs at all
  // shows the loop yields.
  await waitForHiddenView(page);
  await checkPicture(page, hidden, "the H view shows solids-snapshot's hidden-line picture");
  check(await page.evaluate(() => window.solids.state === "running"), "the H view waits without reading a key");
  if (args.step) await checkPaintingPanel(page, readPng(args.step), Number(args["step-faces"]));
  if (args.lines) await checkSaveLines(page, await readFile(args.lines, "utf8"));
  await page.keyboard.press("x");
  await waitForKeys(page, 6);
  check(await page.locator("#painting").isHidden(), "the key that ends the H view hides the panel");
  check(JSON.stringify(await page.evaluate(() => window.solids.keysTaken)) ===
        JSON.stringify([51, 114, 0, 72, 104, 120]), "3 r Up h x reach the program as 51 114 0 72 104 120");
  await checkPicture(page, keys, "after 3 r Up h x the canvas shows solids-snapshot's picture");

  await page.keyboard.press("q");
  await page.locator("#ended").waitFor({ state: "visible", timeout: patience });
  const endedLine = await page.locator("#ended-line").textContent();
  check(/ended/.test(endedLine) && /exit code 0/.test(endedLine), `q shows the ended line: "${endedLine}"`);

  // A new run starts from the state of a fresh load, not where the last one stopped.
  await page.locator("#restart").click();
  await waitForKeys(page, 0);
  check(await page.locator("#ended").isHidden(), "start again hides the ended line");
  await checkPicture(page, start, "start again shows the start picture again");

  // Every key of the desktop's table, one at a time, as the program reads it.
  // A key that gives nothing is followed by one that does, which must come next.
  let expected = [];
  for (const [name, bytes] of keyTable()) {
    await page.keyboard.press(name);
    if (bytes.length === 0) await page.keyboard.press("Digit1");
    expected = expected.concat(bytes.length === 0 ? [49] : bytes);
    const arrived = await page
        .waitForFunction((n) => window.solids.keysTaken.length >= n, expected.length, { timeout: patience })
        .then(() => true, () => false);
    if (!arrived) {
      check(false, `${name} reaches the program`);
      break;
    }
  }
  const taken = await page.evaluate(() => window.solids.keysTaken);
  const mismatch = expected.findIndex((byte, i) => taken[i] !== byte);
  check(mismatch < 0 && taken.length === expected.length,
        mismatch < 0 ? "every key of the table gives the desktop's bytes"
                     : `key bytes differ at ${mismatch}: ${taken.slice(mismatch, mismatch + 4)} instead of ` +
                       `${expected.slice(mismatch, mismatch + 4)}`);
  check(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight &&
                                  window.scrollX === 0 && window.scrollY === 0),
        "arrow, page and space keys do not scroll the page, which is taller than the window");
  check(await page.evaluate(() => document.activeElement.id === "screen"), "Tab leaves the keys with the canvas");

  await page.keyboard.press("Escape");
  await page.locator("#ended").waitFor({ state: "visible", timeout: patience });
  check(/exit code 0/.test(await page.locator("#ended-line").textContent()), "Esc ends the program with exit code 0");
  check(pageErrors.length === 0, `no errors on the page${pageErrors.length ? ": " + pageErrors.join("; ") : ""}`);

  // On a touch screen the key table's buttons are the keys: tapping 3 r Up h
  // gives the program the keyboard's bytes and the canvas the same picture.
  const touch = await browser.newPage({ hasTouch: true, viewport: { width: 800, height: 1200 } });
  touch.on("pageerror", (error) => pageErrors.push(String(error)));
  await touch.goto(url);
  await waitForKeys(touch, 0);
  const smallest = await touch.locator("button.key").evaluateAll((buttons) =>
      Math.min(...buttons.map((b) => Math.min(b.getBoundingClientRect().width,
                                              b.getBoundingClientRect().height))));
  check(smallest >= 44, `every key button is at least 44 CSS pixels across (${smallest})`);
  for (const code of ["Digit3", "KeyR", "ArrowUp", "KeyH"]) {
    await touch.locator(`button.key[data-code="${code}"]`).tap();
  }
  await waitForHiddenView(touch);
  check(JSON.stringify(await touch.evaluate(() => window.solids.keysTaken)) ===
        JSON.stringify([51, 114, 0, 72, 104]), "tapping 3 r Up h gives the program 51 114 0 72 104");
  await checkPicture(touch, hidden, "after tapping 3 r Up h the canvas shows solids-snapshot's hidden-line picture");
  check(await touch.evaluate(() => document.activeElement.id === "screen"),
        "after a tap the canvas keeps the keys");
  await touch.locator('button.key[data-code="Escape"]').tap();
  await touch.locator("#ended").waitFor({ state: "visible", timeout: patience });
  check(/exit code 0/.test(await touch.locator("#ended-line").textContent()),
        "tapping Esc ends the program with exit code 0");
  check(pageErrors.length === 0, `no errors on the touch page${pageErrors.length ? ": " + pageErrors.join("; ") : ""}`);

  // A page whose canvas the program cannot find: graphics fail to start, the
  // text screen says why and the program ends with exit code 1.
  const broken = await browser.newPage();
  await broken.route(`${url}`, async (route) => {
    const response = await route.fetch();
    const body = (await response.text()).replace(
        '<script async src="solids.js">',
        '<script>document.getElementById("screen").id = "moved";</script><script async src="solids.js">');
    await route.fulfill({ response, body });
  });
  await broken.goto(url);
  await broken.locator("#ended").waitFor({ state: "visible", timeout: patience });
  check(/exit code 1/.test(await broken.locator("#ended-line").textContent()),
        "without its canvas the program ends with exit code 1");
  const textScreen = await broken.locator("#text-screen").textContent();
  check(textScreen === "Graphics init error: Graphics hardware not detected\n",
        `the text screen shows the failed start: ${JSON.stringify(textScreen)}`);

  await checkModelFiles(browser, url);
  if (args.drag && args["touch-drag"]) await checkPointer(browser, url);

  console.log(`first picture ${firstPictureMs.toFixed(0)} ms after the start of the load`);
} catch (error) {
  check(false, `the test ran to its end: ${error.message.split("\n")[0]}`);
} finally {
  // A page that froze the browser's main thread may keep close() waiting:
  // the browser is killed at our exit then.
  await Promise.race([browser.close(), new Promise((resolve) => setTimeout(resolve, 5000))]);
  server.close();
}
console.log(`wall time ${((performance.now() - wallStart) / 1000).toFixed(1)} s`);
if (failures.length > 0) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);  // also ends a browser that did not close
}
console.log("all checks passed");
