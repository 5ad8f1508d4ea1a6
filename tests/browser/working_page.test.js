// Loads the working page that the engine wrote into Debian's chromium, checks that every slot
// picture is drawn, then lets the engine's number update name slot 3 and checks that the
// browser, started anew on the page as the program does, comes to rest on slot 3.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const [helperPath, chromiumPath, outputFolder] = process.argv.slice(2);
// Without these, chromium keeps trying to reach hosts that a closed network refuses.
const launchFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const waitLimit = { timeout: 15000 };

function startHelper() {
  const helper = spawn(helperPath, [outputFolder], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: helper.stdout })[Symbol.asyncIterator]();
  return {
    next: async () => (await lines.next()).value,
    send: (line) => helper.stdin.write(line + '\n'),
    end: () => helper.stdin.end(),
  };
}

async function slotPictureWidths(page) {
  return page.$$eval('img', (images) => images.map((image) => (image.complete ? image.naturalWidth : 0)));
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const helper = startHelper();
  const ready = await helper.next();
  assert.match(ready ?? '', /^ready /);
  const workingPage = ready.slice('ready '.length);
  const url = pathToFileURL(workingPage).href;

  const browser = await chromium.launch({ executablePath: chromiumPath, args: launchFlags });
  try {
    const first = await openPage(browser, url);
    assert.deepEqual((await slotPictureWidths(first)).map((width) => width > 0), [true, true, true, true]);
    await first.waitForFunction(() => location.hash === '#VEXTRONA_0000', null, waitLimit);
    await first.close();

    helper.send('3');
    assert.equal(await helper.next(), 'shown');
    assert.match(fs.readFileSync(workingPage, 'latin1'), /content=1;URL=#VEXTRONA_0003>\r\n<\/head>/);

    const restarted = await openPage(browser, url);
    await restarted.waitForFunction(() => location.hash === '#VEXTRONA_0003', null, waitLimit);
    await restarted.waitForTimeout(1500);
    assert.equal(await restarted.evaluate(() => location.hash), '#VEXTRONA_0003');
    const slot3Top = await restarted.$$eval('img', (images) => images[2].getBoundingClientRect().top);
    assert.ok(slot3Top >= -2 && slot3Top < 40, `slot 3 picture at ${slot3Top} px from the top`);
    await restarted.screenshot({ path: path.join(outputFolder, 'slot-3.png') });
  } finally {
    await browser.close();
    helper.end();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
