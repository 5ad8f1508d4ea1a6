// Loads the working page that the engine wrote into a real browser and keeps that one page
// open while the engine imports photographs into two slots: each time the page loads the
// changed slot's picture again, without reloading, and comes to rest on it, and no browser is
// started. Then a browser started anew on the page, as the program does for browsers that
// cannot follow, comes to rest on the slot its refresh line names. Prints how long each took.
// Arguments: <helper> <chromium|firefox> <browser program> <output folder>
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { pathToFileURL } = require('node:url');
const { launchFirefox } = require('./bidi_firefox.js');
const { pngPixel } = require('./png_pixel.js');

const [helperPath, kind, browserPath, outputFolder] = process.argv.slice(2);
// Without these, chromium keeps trying to reach hosts that a closed network refuses.
const chromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const waitLimitMs = 15000;
// The photographs the helper imports, as red, green, blue.
const photoColours = [[0, 0, 255], [255, 255, 0]];

function startHelper() {
  const helper = spawn(helperPath, [outputFolder], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: helper.stdout })[Symbol.asyncIterator]();
  const next = async () => (await lines.next()).value;
  return {
    next,
    ask: async (line) => {
      helper.stdin.write(line + '\n');
      return next();
    },
    end: () => helper.stdin.end(),
  };
}

async function launchChromium() {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: browserPath, args: chromiumFlags });
  return {
    alive: () => browser.isConnected(),
    tabCount: async () => browser.contexts().reduce((sum, context) => sum + context.pages().length, 0),
    async open(url) {
      const page = await browser.newPage();
      await page.goto(url, { waitUntil: 'load' });
      return {
        evaluate: async (expression) => JSON.parse(await page.evaluate(`JSON.stringify(${expression})`)),
        screenshot: (box) => page.screenshot({ clip: box }),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

function launch(profileName) {
  return kind === 'firefox'
    ? launchFirefox(browserPath, path.join(outputFolder, profileName))
    : launchChromium();
}

// A page that is being reloaded answers nothing; that is asked again, too.
async function waitFor(what, condition) {
  const deadline = Date.now() + waitLimitMs;
  for (;;) {
    const answer = await condition().catch(() => null);
    if (answer) return answer;
    if (Date.now() > deadline) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Where the page rests and what the picture of `slot` shows there, or null while it is
// not yet at rest on the slot with its picture drawn.
async function restingOn(page, slot) {
  const state = await page.evaluate(`(() => {
    const image = document.images[${slot - 1}];
    const box = image.getBoundingClientRect();
    return { hash: location.hash, drawn: image.complete && image.naturalWidth > 0,
      box: { x: box.left, y: box.top, width: box.width, height: box.height } };
  })()`);
  const anchor = `#VEXTRONA_${String(slot).padStart(4, '0')}`;
  if (state.hash !== anchor || !state.drawn || state.box.y < -2 || state.box.y >= 40) return null;
  const box = { ...state.box, y: Math.max(0, state.box.y) };
  const shot = await page.screenshot(box);
  return { ...state, colour: pngPixel(shot, Math.floor(box.width / 2), Math.floor(box.height / 2)) };
}

function near(colour, expected) {
  return colour.every((value, i) => Math.abs(value - expected[i]) <= 48);
}

async function showsPhoto(page, slot, photo) {
  const rest = await restingOn(page, slot);
  return rest && near(rest.colour, photoColours[photo]) ? rest : null;
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const helper = startHelper();
  const ready = await helper.next();
  assert.match(ready ?? '', /^ready /);
  const workingPage = ready.slice('ready '.length);
  const url = pathToFileURL(workingPage).href;

  const browser = await launch('profile');
  let restarted = null;
  try {
    const page = await browser.open(url);
    const drawn = await page.evaluate('Array.from(document.images, (image) => image.complete && image.naturalWidth > 0)');
    assert.deepEqual(drawn, [true, true, true, true]);
    await waitFor('the refresh line', async () => (await page.evaluate('location.hash')) === '#VEXTRONA_0000');
    assert.equal(await helper.ask('starts'), '1');
    const tabs = await browser.tabCount();

    const followMs = [];
    for (const [slot, photo] of [[2, 0], [4, 1]]) {
      await page.evaluate('(window.vextronaTestMark = true)');
      const start = Date.now();
      assert.equal(await helper.ask(`import ${slot} ${photo}`), 'shown');
      await waitFor(`slot ${slot} with photograph ${photo}`, () => showsPhoto(page, slot, photo));
      followMs.push(Date.now() - start);
      assert.equal(await page.evaluate('window.vextronaTestMark === true'), true,
        'the pictures were swapped without reloading the page');
      fs.writeFileSync(path.join(outputFolder, `${kind}-slot-${slot}.png`),
        await page.screenshot({ x: 0, y: 0, width: 800, height: 600 }));
    }
    // At rest: the refresh line names the same slot, and the first change holds too.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    assert.ok(await showsPhoto(page, 4, 1), 'still on slot 4');
    assert.ok(near(await pictureColour(page, 2), photoColours[0]), 'slot 2 keeps its photograph');
    assert.equal(await helper.ask('starts'), '1', 'no browser started for a change');
    assert.equal(await browser.tabCount(), tabs);
    assert.ok(browser.alive(), 'the browser still runs');

    // A browser started anew, as for one that cannot follow: the refresh line takes it there.
    const start = Date.now();
    assert.equal(await helper.ask('import 3 0'), 'shown');
    assert.match(fs.readFileSync(workingPage, 'latin1'), /content=1;URL=#VEXTRONA_0003>\r\n<script>/);
    restarted = await launch('restarted-profile');
    const fresh = await restarted.open(url);
    await waitFor('slot 3 in a new browser', () => showsPhoto(fresh, 3, 0));
    const restartMs = Date.now() - start;
    fs.writeFileSync(path.join(outputFolder, `${kind}-restarted-slot-3.png`),
      await fresh.screenshot({ x: 0, y: 0, width: 800, height: 600 }));
    console.log(`${kind}: photograph to browser showing it, followed in place: ${followMs.join(' ms, ')} ms;` +
      ` started anew: ${restartMs} ms (${(restartMs / Math.max(...followMs)).toFixed(1)} x)`);
  } finally {
    if (restarted) await restarted.close();
    await browser.close();
    helper.end();
  }
}

// The colour at the middle of the picture of `slot`, scrolled into view first.
async function pictureColour(page, slot) {
  const box = await page.evaluate(`(() => {
    const image = document.images[${slot - 1}];
    image.scrollIntoView();
    const box = image.getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  })()`);
  const shot = await page.screenshot(box);
  return pngPixel(shot, Math.floor(box.width / 2), Math.floor(box.height / 2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
