// A photograph that a camera held upright stored sideways (EXIF orientation 6) is imported
// into a slot by vextrona-cli; Debian's chromium then paints the slot picture upright: as
// tall as it is wide turned, with each quadrant's colour where the upright photograph has it,
// and the same as chromium paints the photograph itself.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');
const { pngPixel } = require('./png_pixel.js');

const [helperPath, cliPath, chromiumPath, outputFolder] = process.argv.slice(2);
const launchFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The colours at a tenth of the way in from each corner of the element's box, as painted.
async function cornerColours(page, selector, screenshot) {
  const box = await page.locator(selector).boundingBox();
  const png = fs.readFileSync(screenshot);
  const inset = (length) => Math.round(length / 10);
  const xs = [box.x + inset(box.width), box.x + box.width - 1 - inset(box.width)];
  const ys = [box.y + inset(box.height), box.y + box.height - 1 - inset(box.height)];
  return [[xs[0], ys[0]], [xs[1], ys[0]], [xs[0], ys[1]], [xs[1], ys[1]]]
    .map(([x, y]) => pngPixel(png, Math.round(x), Math.round(y)));
}

function assertNear(actual, expected, what) {
  actual.forEach((colour, corner) => colour.forEach((value, channel) => {
    assert.ok(Math.abs(value - expected[corner][channel]) <= 12,
      `${what}, corner ${corner}: ${JSON.stringify(actual)} against ${JSON.stringify(expected)}`);
  }));
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const expected = JSON.parse(execFileSync(helperPath, [outputFolder], { encoding: 'utf8' }));
  const home = path.join(outputFolder, 'home');
  fs.mkdirSync(path.join(home, 'capture'), { recursive: true });
  const page = path.join(outputFolder, 'site', 'page.htm');
  const photo = path.join(outputFolder, 'photo.jpg');
  execFileSync(cliPath, ['import', page, '1', photo], {
    env: { ...process.env, VEXTRONA_HOME: home, TMPDIR: outputFolder, XDG_CONFIG_HOME: outputFolder },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  fs.writeFileSync(path.join(outputFolder, 'site', 'photo.htm'),
    '<html><body style="margin:0"><img id="photo" src="../photo.jpg" width="360"></body></html>\n');

  const browser = await chromium.launch({ executablePath: chromiumPath, args: launchFlags });
  try {
    const tab = await browser.newPage({ viewport: { width: 800, height: 700 } });
    await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
    const size = await tab.$eval('#slot', (image) => [image.naturalWidth, image.naturalHeight]);
    assert.deepEqual(size, [360, 480], 'the slot turns to the upright photograph');
    const slotShot = path.join(outputFolder, 'slot.png');
    await tab.screenshot({ path: slotShot });
    const slotColours = await cornerColours(tab, '#slot', slotShot);
    assertNear(slotColours, expected, 'the slot picture as chromium paints it');

    await tab.goto(pathToFileURL(path.join(outputFolder, 'site', 'photo.htm')).href,
      { waitUntil: 'load' });
    const photoShot = path.join(outputFolder, 'photo.png');
    await tab.screenshot({ path: photoShot });
    assertNear(await cornerColours(tab, '#photo', photoShot), slotColours,
      'the photograph as chromium paints it');
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
