// Opens the working page of a page made from each shipped template in Debian's chromium and
// checks that every picture is drawn; takes screenshots of each page with its placeholders and
// with photographs.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const [helperPath, chromiumPath, templateFolder, outputFolder] = process.argv.slice(2);
const templates = [
  { name: 'product', slots: 5 },
  { name: 'gallery', slots: 5 },
  { name: 'layout4', slots: 4 },
];
// Without these, chromium keeps trying to reach hosts that a closed network refuses.
const launchFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function pictureWidths(browser, file) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  const widths = await page.$$eval('img', (images) =>
    images.map((image) => (image.complete ? image.naturalWidth : 0)));
  return { page, widths };
}

async function main() {
  fs.rmSync(outputFolder, { recursive: true, force: true });
  fs.mkdirSync(outputFolder, { recursive: true });
  const helper = spawn(helperPath, [outputFolder, templateFolder, ...templates.map((t) => t.name)],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: helper.stdout })[Symbol.asyncIterator]();
  const made = [];
  for (const template of templates) {
    const line = (await lines.next()).value ?? '';
    const [word, workingPage, newPage, slots] = line.split(' ');
    assert.equal(word, 'page', `${template.name}: ${line}`);
    assert.equal(Number(slots), template.slots, template.name);
    made.push({ ...template, workingPage, newPage });
  }

  const browser = await chromium.launch({ executablePath: chromiumPath, args: launchFlags });
  try {
    for (const page of made) {
      const working = await pictureWidths(browser, page.workingPage);
      assert.equal(working.widths.length, page.slots, page.name);
      assert.ok(working.widths.every((width) => width > 0), `${page.name}: ${working.widths}`);
      await working.page.close();
      const own = await pictureWidths(browser, page.newPage);
      assert.ok(own.widths.every((width) => width > 0), `${page.name} itself: ${own.widths}`);
      await own.page.screenshot({ path: path.join(outputFolder, `${page.name}-placeholders.png`), fullPage: true });
      await own.page.close();
    }
    helper.stdin.write('photographs\n');
    assert.equal((await lines.next()).value, 'photographs');
    for (const page of made) {
      const own = await pictureWidths(browser, page.newPage);
      assert.ok(own.widths.every((width) => width > 0), page.name);
      await own.page.screenshot({ path: path.join(outputFolder, `${page.name}-photographs.png`), fullPage: true });
      await own.page.close();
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
