// Firefox driven over WebDriver BiDi on the loopback interface, with the few calls the
// working page tests need. (playwright-core asks Firefox ESR for commands it does not have.)
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');

function listeningAddress(browser) {
  return new Promise((resolve, reject) => {
    let output = '';
    const look = (chunk) => {
      output += chunk;
      const found = output.match(/WebDriver BiDi listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    };
    browser.stdout.on('data', look);
    browser.stderr.on('data', look);
    browser.on('exit', () => reject(new Error(`firefox ended before it listened:\n${output}`)));
  });
}

async function launchFirefox(executablePath, profileFolder) {
  fs.mkdirSync(profileFolder, { recursive: true });
  const browser = spawn(executablePath, ['--headless', '--remote-debugging-port=0', '-profile',
    profileFolder, '-no-remote', '-new-instance', 'about:blank'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const socket = new WebSocket(`${await listeningAddress(browser)}/session`);
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error('no BiDi connection'));
  });
  let lastId = 0;
  const pending = new Map();
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    const waiting = pending.get(message.id);
    if (!waiting) return;
    pending.delete(message.id);
    if (message.type === 'error') waiting.reject(new Error(`${message.error}: ${message.message}`));
    else waiting.resolve(message.result);
  };
  const send = (method, params) => new Promise((resolve, reject) => {
    const id = ++lastId;
    pending.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params }));
  });
  await send('session.new', { capabilities: {} });
  await send('browsingContext.setViewport', {
    context: (await send('browsingContext.getTree', {})).contexts[0].context,
    viewport: { width: 1280, height: 720 },
  });

  return {
    alive: () => browser.exitCode === null,
    async tabCount() {
      return (await send('browsingContext.getTree', { maxDepth: 0 })).contexts.length;
    },
    // The browser's one tab on `url`.
    async open(url) {
      const context = (await send('browsingContext.getTree', {})).contexts[0].context;
      await send('browsingContext.navigate', { context, url, wait: 'complete' });
      return {
        async evaluate(expression) {
          const answer = await send('script.evaluate', {
            expression: `JSON.stringify(${expression})`, target: { context }, awaitPromise: true,
          });
          if (answer.type === 'exception') throw new Error(answer.exceptionDetails.text);
          return JSON.parse(answer.result.value);
        },
        async screenshot(box) {
          const shot = await send('browsingContext.captureScreenshot',
            { context, clip: { type: 'box', ...box } });
          return Buffer.from(shot.data, 'base64');
        },
        close: async () => {},
      };
    },
    async close() {
      await send('browser.close', {}).catch(() => {});
      socket.close();
      if (browser.exitCode === null) await new Promise((resolve) => browser.on('exit', resolve));
    },
  };
}

module.exports = { launchFirefox };
