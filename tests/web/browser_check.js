#!/usr/bin/env node
// Loads the browser version in Debian's headless chromium from a server on 127.0.0.1 and plays it
// as a player would, checking what is on screen.
//   node tests/web/browser_check.js SITE_DIR OUT_DIR [--size WxH] [--play]
// Always: the home screen's screenshot shows drawn content, and a click on PLAY reaches the playing
// scene, once the app-open ad card that launch brings up is closed. With --play also: hold the push and
// release it near the meter's top, wait for the crash's results, reload and find
// the gold kept. With --no-wasm: a page without WebAssembly shows the message saying so.
// Screenshots go to OUT_DIR; the last line printed is a JSON summary.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { getJson, connect } = require('./cdp');
const { decode, drawnContent } = require('./png');

const args = process.argv.slice(2);
const site = args[0], outDir = args[1];
const sizeArg = args.includes('--size') ? args[args.indexOf('--size') + 1] : '1280x720';
const [width, height] = sizeArg.split('x').map(Number);
const play = args.includes('--play');
const noWasm = args.includes('--no-wasm');
const touch = args.includes('--touch');  // a finger instead of the mouse: one tap must act once
const summary = { size: sizeArg };
const children = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Ends the server and the browser, and waits until they are gone.
function stopChildren() {
  return Promise.all(children.map((c) => new Promise((resolve) => {
    if (c.exitCode !== null || c.signalCode !== null) { resolve(); return; }
    c.once('exit', resolve);
    try { process.kill(-c.pid, 'SIGKILL'); } catch { c.kill('SIGKILL'); }
  })));
}

// The browser's last writes may still land as its profile goes: a profile left behind is only told.
function removeProfile(dir) {
  try { fs.rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); }
  catch (e) { console.error('browser check: could not remove ' + dir + ': ' + e.message); }
}

function fail(message) {
  console.error('browser check FAILED: ' + message);
  summary.failed = message;
  console.log(JSON.stringify(summary));
  children.forEach((c) => { try { process.kill(-c.pid, 'SIGKILL'); } catch { c.kill('SIGKILL'); } });
  process.exit(1);
}

// Starts a child and resolves with the first match of pattern in its output.
function startAndRead(cmd, argv, pattern, stream) {
  return new Promise((resolve, reject) => {
    // Each child leads a process group of its own, so its helpers (chromium's renderers) end with it.
    const child = spawn(cmd, argv, { stdio: ['ignore', 'pipe', 'pipe'], detached: true });
    children.push(child);
    let text = '';
    const timer = setTimeout(() => reject(new Error(cmd + ' did not start: ' + text.slice(-500))), 30000);
    child[stream].on('data', (d) => {
      text += d;
      const m = pattern.exec(text);
      if (m) { clearTimeout(timer); resolve(m); }
    });
    child.on('exit', (code) => reject(new Error(cmd + ' exited with ' + code + ': ' + text.slice(-500))));
  });
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const served = await startAndRead('node', [path.join(__dirname, '../../web/serve.js'), site, '0'], /(http:\/\/127\.0\.0\.1:\d+\/)/, 'stdout');
  const url = served[1];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wf-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-port=0',
    '--remote-debugging-address=127.0.0.1', '--window-size=' + width + ',' + height, '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', 'about:blank'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.geteuid && process.geteuid() === 0) flags.unshift('--no-sandbox');
  const devtools = await startAndRead('chromium', flags, /DevTools listening on (ws:\/\/[^\s]+)/, 'stderr');
  const port = new URL(devtools[1]).port;
  let page = null;
  for (let i = 0; i < 50 && !page; i++) {
    page = (await getJson(`http://127.0.0.1:${port}/json/list`)).find((t) => t.type === 'page');
    if (!page) await sleep(100);
  }
  if (!page) fail('no page in chromium');
  const cdp = await connect(page.webSocketDebuggerUrl);
  const consoleLines = [];
  cdp.on((m) => {
    if (m.method === 'Runtime.consoleAPICalled') consoleLines.push(m.params.args.map((a) => a.value).join(' '));
    if (m.method === 'Runtime.exceptionThrown') consoleLines.push('exception: ' + JSON.stringify(m.params.exceptionDetails.exception && m.params.exceptionDetails.exception.description));
  });
  await cdp.send('Runtime.enable');
  await cdp.send('Page.enable');
  await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: width < height ? 3 : 1, mobile: width < height });

  const evaluate = async (expr) => {
    const r = await cdp.send('Runtime.evaluate', { expression: expr, returnByValue: true });
    return r.result.value;
  };
  const waitFor = async (what, expr, seconds) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const v = await evaluate(expr);
      if (v) return v;
      if (Date.now() > end) fail(what + ' (console: ' + consoleLines.slice(-8).join(' | ') + ')');
      await sleep(200);
    }
  };
  const scene = () => evaluate("window.Module && Module.ccall ? Module.ccall('wf_active_scene', 'string', [], []) : ''");
  const widget = (name) => evaluate(`(() => { const p = Module._malloc(16);
      const ok = Module.ccall('wf_widget_center', 'number', ['string', 'number'], [${JSON.stringify(name)}, p]);
      const r = ok ? [Module.getValue(p, 'double'), Module.getValue(p + 8, 'double')] : null;
      Module._free(p); return r; })()`);
  const gold = () => evaluate("Module.ccall('wf_store_string', 'string', ['string'], ['GSM_WalletKey_gold'])");
  const shot = async (name) => {
    const r = await cdp.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(outDir, name + '.png');
    fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
    return drawnContent(decode(Buffer.from(r.data, 'base64')));
  };
  const mouse = (type, [x, y]) => cdp.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1, buttons: type === 'mouseReleased' ? 0 : 1 });
  const finger = (type, at) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at[0], y: at[1] }] : [] });
  // A mouse reaches a button before it presses it: the game sees the press where the pointer last moved.
  const press = async (at) => {
    if (touch) return finger('touchStart', at);
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at[0], y: at[1], buttons: 0 });
    return mouse('mousePressed', at);
  };
  const release = (at) => (touch ? finger('touchEnd', null) : mouse('mouseReleased', at));
  const tap = async (name, holdMs = 120) => {
    const c = await waitForWidget(name);
    await press(c);
    await sleep(holdMs);
    await release(c);
    return c;
  };
  const adCard = () => evaluate(`(() => { const p = Module._malloc(16);
      const state = Module.ccall('wf_ad_close_button', 'number', ['number'], [p]);
      const r = { state, at: [Module.getValue(p, 'double'), Module.getValue(p + 8, 'double')] };
      Module._free(p); return r; })()`);
  // The app-open ad comes up over the home screen a few seconds after launch; a player closes it with
  // its close button once that is up, as the test does.
  const closeAppOpenCard = async () => {
    const end = Date.now() + 30000;
    let card = await adCard();
    while (card.state !== 2) {
      if (Date.now() > end) fail(card.state ? 'the ad card\'s close button never came up' : 'no app-open ad card came up after launch');
      await sleep(200);
      card = await adCard();
    }
    await sleep(300);
    await press(card.at);
    await sleep(120);
    await release(card.at);
    const gone = Date.now() + 10000;
    while ((await adCard()).state !== 0) {
      if (Date.now() > gone) fail('the close button did not close the ad card');
      await sleep(200);
    }
  };
  const waitForWidget = async (name, seconds = 30) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const c = await widget(name);
      if (c) return c;
      if (Date.now() > end) fail(name + ' is not on screen in ' + (await scene()));
      await sleep(200);
    }
  };

  if (noWasm) {
    await cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: 'delete window.WebAssembly;' });
    await cdp.send('Page.navigate', { url });
    summary.message = await waitFor('no message where WebAssembly is missing',
      "!document.getElementById('unsupported').hidden && document.getElementById('unsupported-text').textContent", 30);
    if (!/WebAssembly/.test(summary.message)) fail('the message does not say what is missing: ' + summary.message);
    await shot('no-wasm-' + sizeArg);
    console.log(JSON.stringify(summary));
    cdp.close();
    await stopChildren();
    removeProfile(profile);
    process.exit(0);
  }

  const loadStart = Date.now();
  await cdp.send('Page.navigate', { url });
  await waitFor('the first frame never came', 'window.wfState && wfState.firstFrameMs >= 0 && window.Module && Module.calledRun', 180);
  summary.firstFrameMs = await evaluate('wfState.firstFrameMs');
  summary.loadWallMs = Date.now() - loadStart;
  await waitFor('the home scene never showed', "Module.ccall('wf_active_scene', 'string', [], []) === 'HomeScene'", 60);
  await waitForWidget('bt_play');
  await sleep(1500);  // the home screen's entrance
  await closeAppOpenCard();
  await sleep(300);
  const home = await shot('home-' + sizeArg);
  summary.home = home;
  if (home.otherShare < 0.05 || home.colours < 16) fail('the home screen looks blank: ' + JSON.stringify(home));

  if (touch) {
    // The sound switch flips once per tap: a touch also delivered as a mouse click would flip it back.
    const soundOn = async () => (await widget('bt_sound/on')) !== null;
    const before = await soundOn();
    await tap('bt_sound');
    await sleep(600);
    summary.soundFlippedOnce = (await soundOn()) !== before;
    if (!summary.soundFlippedOnce) fail('one tap on the sound switch did not flip it exactly once');
    await tap('bt_sound');
    await sleep(600);
  }
  await tap('bt_play');
  await waitFor('PLAY did not reach the playing scene', "Module.ccall('wf_active_scene', 'string', [], []) === 'PlayingScene'", 60);
  await waitForWidget('bt_start');
  await sleep(1500);
  summary.playing = await shot('playing-' + sizeArg);
  summary.reachedPlaying = true;

  if (play) {
    summary.goldBefore = await gold();
    // A player after gold watches the meter swing while holding the push and lets go near its top. This
    // software renderer draws a phone-sized page at a few frames a second, too few to time a finger to:
    // the page looks at the meter after every frame and holds the next frame while the finger lifts, so
    // the push takes the force the player saw.
    const pushAt = await waitForWidget('bt_start');
    await press(pushAt);
    const high = (await cdp.send('Runtime.evaluate', { awaitPromise: true, returnByValue: true, expression: `new Promise((done) => {
        const end = performance.now() + 10000;
        const look = () => {
          const fill = Module.ccall('wf_widget_fill', 'number', ['string'], ['forceSliderInStart']);
          if (fill >= 0.75) Module.pauseMainLoop();
          if (fill >= 0.75 || performance.now() > end) done(fill); else setTimeout(look, 0);
        };
        look(); })` })).result.value;
    await release(pushAt);
    await evaluate('Module.resumeMainLoop(), true');
    if (!(high >= 0.75)) fail('the push meter did not swing up while the push was held (at ' + high + ')');
    await sleep(1200);
    // The force the push took, as the frozen meter of the flight shows it.
    summary.pushForce = Math.round((await evaluate("Module.ccall('wf_widget_fill', 'number', ['string'], ['forceSliderInGame'])")) * 100) / 100;
    summary.flight = await shot('flight-' + sizeArg);
    await waitForWidget('bt_again', 120);  // the results screen, once the body has come to rest
    await sleep(2500);                     // its scores counting up
    summary.results = await shot('results-' + sizeArg);
    summary.goldAfterRun = await gold();
    await waitFor('the save was not written to IndexedDB', 'wfState.syncs > 0', 20);
    await sleep(500);
    await cdp.send('Page.reload', {});
    await sleep(500);
    await waitFor('the reloaded page never drew', 'window.wfState && wfState.firstFrameMs >= 0 && window.Module && Module.calledRun', 180);
    summary.goldAfterReload = await gold();
    await closeAppOpenCard();
    if (!(Number(summary.goldAfterRun) > Number(summary.goldBefore || 0)))
      fail('the crash paid no gold: ' + summary.goldBefore + ' -> ' + summary.goldAfterRun);
    if (summary.goldAfterReload !== summary.goldAfterRun)
      fail('the gold was not kept over a reload: ' + summary.goldAfterRun + ' -> ' + summary.goldAfterReload);
    await sleep(1500);
    summary.reloaded = await shot('reloaded-' + sizeArg);
  }
  summary.console = consoleLines.filter((l) => /error|warn|abort/i.test(l)).slice(0, 10);
  console.log(JSON.stringify(summary));
  cdp.close();
  await stopChildren();
  removeProfile(profile);
  process.exit(0);
}

main().catch((e) => fail(e.stack || String(e)));
