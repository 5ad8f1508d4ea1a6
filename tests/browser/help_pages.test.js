// Opens the shipped help document and the working page of the shipped tutorial (written by
// vextrona-cli, which loads the tutorial into its slots and fills the first) in Debian's
// chromium and checks that every picture of both is drawn.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const [cliPath, chromiumPath, dataFolder, outputFolder] = process.argv.slice(2);
// Without these, chromium keeps trying to reach hosts that a closed network refuses.
const launchFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function checkPictures(browser, file, name) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  const widths = await page.$$eval('img', (images) =>
    images.map((image) => (image.complete ? image.naturalWidth : 0)));
  assert.ok(widths.length > 0, `${name} shows no pictures`);
  assert.ok(widths.every((width) => width > 0), `${name}: ${widths}`);
  await page.screenshot({ path: path.join(outputFolder, `${name}.png`), fullPage: true });
  await page.close();
  return widths.length;
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  const home = path.join(outputFolder, 'home');
  const tutorial = path.join(outputFolder, 'tutorial');
  fs.mkdirSync(path.join(home, 'capture'), { recursive: true });
  fs.mkdirSync(tutorial, { recursive: true });
  fs.copyFileSync(path.join(dataFolder, 'tutorial', 'tutorial.htm'), path.join(tutorial, 'tutorial.htm'));
  const workingPage = path.join(outputFolder, 'tutorial-working.htm');
  const run = (args) => execFileSync(cliPath, args, {
    env: { ...process.env, VEXTRONA_HOME: home, TMPDIR: outputFolder, XDG_CONFIG_HOME: outputFolder },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  // Loading the tutorial for a photograph makes its placeholders, as the tutorial does; the
  // listing then only copies the working page.
  const photo = path.join(__dirname, '..', 'fuzz', 'corpus', 'jpeg_reader', 'colour_13x7.jpg');
  run(['import', path.join(tutorial, 'tutorial.htm'), '1', photo]);
  run(['page', path.join(tutorial, 'tutorial.htm'), '--working', workingPage]);

  const browser = await chromium.launch({ executablePath: chromiumPath, args: launchFlags });
  try {
    await checkPictures(browser, path.join(dataFolder, 'help', 'index.html'), 'help');
    assert.equal(await checkPictures(browser, workingPage, 'tutorial'), 4);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
