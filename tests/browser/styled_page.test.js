// A shop page in the shape a CMS writes it, in chromium: its working page looks like the
// page itself at 1280 x 900 (at most 0.5 % of the pixels differ), and after a shot into every
// slot the page shows the new photograph in every picture at 420 and 1400 pixels wide and at
// twice the pixel density, whichever size of the picture the browser picks.
// Arguments: <helper> <browser program> <output folder>
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');
const { pngPixels } = require('./png_pixel.js');

const [helperPath, chromiumPath, outputFolder] = process.argv.slice(2);
const launchFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
// The photograph every slot receives: magenta.
const photoColour = [255, 0, 255];
const allowedDifference = 0.005;

async function shot(browser, url, viewport, deviceScaleFactor = 1) {
  const context = await browser.newContext({ viewport, deviceScaleFactor });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  // The refresh line's jump and any late layout have settled.
  await page.waitForTimeout(1300);
  await page.evaluate('window.scrollTo(0, 0)');
  const png = await page.screenshot();
  return { context, page, png };
}

function differingShare(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let differing = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (Math.abs(a.rgb[i] - b.rgb[i]) > 8 || Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) > 8 ||
        Math.abs(a.rgb[i + 2] - b.rgb[i + 2]) > 8) {
      ++differing;
    }
  }
  return differing / (a.width * a.height);
}

// The middle colour of every picture and background of the grid and the hero.
async function pictureColours(page, scale) {
  const boxes = await page.evaluate(`Array.from(document.querySelectorAll('.hero, main img, .tile'),
    (element) => { element.scrollIntoView({ block: 'center' });
      const box = element.getBoundingClientRect();
      return { name: element.alt || element.className, src: element.currentSrc || '',
        x: box.left + box.width / 2, y: box.top + box.height / 2, top: window.scrollY }; })`);
  const colours = [];
  for (const box of boxes) {
    await page.evaluate(`window.scrollTo(0, ${box.top})`);
    const shotNow = pngPixels(await page.screenshot());
    const x = Math.floor(box.x * scale);
    const y = Math.floor(box.y * scale);
    const at = (y * shotNow.width + x) * 3;
    colours.push({ ...box, colour: Array.from(shotNow.rgb.subarray(at, at + 3)) });
  }
  return colours;
}

function near(colour, expected) {
  return colour.every((value, i) => Math.abs(value - expected[i]) <= 40);
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const helper = spawn(helperPath, [outputFolder], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: helper.stdout })[Symbol.asyncIterator]();
  const [word, workingPage, sitePage, slots] = ((await lines.next()).value ?? '').split(' ');
  assert.equal(word, 'ready');
  // hero, p1, p2, p3, p4, tile, banner.
  assert.equal(Number(slots), 7);
  // No placeholder was made for markup that no browser shows.
  for (const phantom of ['old', 'template', 'script', 'noscript']) {
    assert.ok(!fs.existsSync(path.join(path.dirname(sitePage), 'img', `${phantom}.jpg`)), phantom);
  }

  const browser = await chromium.launch({ executablePath: chromiumPath, args: launchFlags });
  try {
    const viewport = { width: 1280, height: 900 };
    const own = await shot(browser, pathToFileURL(sitePage).href, viewport);
    const working = await shot(browser, pathToFileURL(workingPage).href, viewport);
    fs.writeFileSync(path.join(outputFolder, 'page.png'), own.png);
    fs.writeFileSync(path.join(outputFolder, 'working-page.png'), working.png);
    const share = differingShare(pngPixels(own.png), pngPixels(working.png));
    console.log(`working page against the page at 1280 x 900: ${(share * 100).toFixed(3)} % of the pixels differ`);
    assert.ok(share <= allowedDifference, `${(share * 100).toFixed(2)} % of the pixels differ`);
    assert.equal(await working.page.evaluate("document.documentElement.classList.contains('js')"), true,
      'the page\'s own script ran in the working page');
    await own.context.close();
    await working.context.close();

    // A working page open while the shots are made follows them without reloading, as the
    // state file tells it of each slot.
    const open = await shot(browser, pathToFileURL(workingPage).href, { width: 1400, height: 900 }, 2);
    await open.page.evaluate('(window.vextronaTestMark = true)');
    helper.stdin.write('shoot\n');
    assert.equal((await lines.next()).value, 'shot');
    const version = Number(/page=(\d+)/.exec(fs.readFileSync(workingPage, 'latin1'))[1]);
    await open.page.evaluate(`VextronaLive(0, 'VEXTRONA_0000', ${version})`);
    for (let slot = 1; slot <= 7; ++slot) {
      await open.page.evaluate(`VextronaLive(${slot}, 'VEXTRONA_${String(slot).padStart(4, '0')}', ${version})`);
    }
    await open.page.waitForTimeout(500);
    assert.equal(await open.page.evaluate('window.vextronaTestMark'), true, 'not reloaded');
    for (const picture of await pictureColours(open.page, 2)) {
      assert.ok(near(picture.colour, photoColour),
        `followed in place: ${picture.name} ${picture.src} shows ${picture.colour}`);
    }
    await open.context.close();
    for (const [width, scale] of [[420, 1], [1400, 1], [1400, 2]]) {
      for (const url of [sitePage, workingPage]) {
        const { context, page } = await shot(browser, pathToFileURL(url).href,
          { width, height: 900 }, scale);
        const colours = await pictureColours(page, scale);
        assert.equal(colours.length, 7);
        for (const picture of colours) {
          assert.ok(near(picture.colour, photoColour),
            `${path.basename(url)} at ${width} px x${scale}: ${picture.name} ${picture.src} shows ${picture.colour}`);
        }
        await context.close();
      }
    }
  } finally {
    await browser.close();
    helper.stdin.end();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
