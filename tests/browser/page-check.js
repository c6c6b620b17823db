// Plays the frame script's path in the page in headless Chromium, on a
// desktop-sized viewport with the mouse and on a phone-sized touch viewport
// with a finger: splash, loading, tap to continue, menu (compared with the
// desktop's picture of it at the same shape, and with no bars at its edges),
// the page held upright (the "turn me sideways" picture), back key, the exit
// dialog's "no", play. The console must show no error. Then the whole game
// in three views at once (a phone held sideways, a tablet, a laptop). Then
// the page's own loading screen, on a slow network and with a file that
// fails, and back after the goodbye; the first load on a slow phone's link;
// offline play from the service worker's cache, and a second build's cache
// taking the first's place. Prints one line per check and the figures.
// Usage: node page-check.js URL OUT_DIR (which holds the desktop's reference-*.png)
const { chromium } = require('playwright-core');
const { execFileSync, spawnSync } = require('child_process');
const http = require('http');
const net = require('net');
const path = require('path');

const [url, outDir] = process.argv.slice(2);
// The game's 3:2 design area in a screen of that size (pixels of the
// drawable, `scale` of them to a page pixel): below the band the game keeps
// at the top for its banner, a standard strip of 50 points of the 480 the
// shorter side holds, centred in the rest. The world is drawn beyond it.
function pictureIn(width, height, scale = 1) {
  const band = Math.round((50 * Math.min(width, height) * scale) / 480) / scale;
  const free = height - band;
  const w = Math.min(width, free * 1.5);
  const h = w / 1.5;
  return { x: (width - w) / 2, y: band + (free - h) / 2, width: w, height: h };
}

// The desktop's headless picture of the same frame on a screen of the same
// size in device pixels (tools/check-web draws one for each view).
const reference = (what, [width, height]) => path.join(outDir, `reference-${what}-${width}x${height}.png`);

// The bars' colour, which no edge of the screen may show.
const kBarColour = 'rgb(74,59,51)';
const kBarShare = 0.02;  // of an edge's pixels, for the odd dark outline
// The share of bar-coloured pixels on each edge of the picture (left, right, bottom, and the
// top row's two ends beside the banner).
function barShares(file) {
  const [w, h] = execFileSync('identify', ['-format', '%w %h', file]).toString().split(' ').map(Number);
  const edges = { left: `1x${h}+0+0`, right: `1x${h}+${w - 1}+0`, bottom: `${w}x1+0+${h - 1}`,
                  topLeft: `${Math.round(w / 8)}x1+0+0`, topRight: `${Math.round(w / 8)}x1+${w - Math.round(w / 8)}+0` };
  const shares = {};
  for (const [edge, crop] of Object.entries(edges)) {
    shares[edge] = Number(execFileSync('convert', [file, '-alpha', 'off', '-crop', crop, '+repage',
      // Everything else black first: white art (a cloud at the edge) is no bar.
      '-fuzz', '4%', '-fill', 'black', '+opaque', kBarColour, '-fill', 'white', '-opaque', kBarColour,
      '-colorspace', 'gray', '-format', '%[fx:mean]', 'info:']).toString());
  }
  return shares;
}
// The picture's places the path taps, as fractions of the 3:2 picture.
const spots = { tapToContinue: [0.744, 0.608], no: [0.4, 0.6], yes: [0.6, 0.6], play: [0.5, 0.73] };
const kMenuTolerance = 0.06;  // RMSE of the two menus, 0..1
const kDialogDifference = 0.05;  // the dialog must change the picture at least this much
// The loading screen's ad is up, its close button counting down.
const kLoadingTolerance = 0.15;
// Turned upright and back, the menu is drawn again as it was.
const kTurnedTolerance = 0.06;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// RMSE between two pictures scaled to one size, 0 (same) to 1.
function difference(a, b) {
  const scaled = [a, b].map((file) => {
    const out = file.replace(/\.png$/, '.480.png');
    execFileSync('convert', [file, '-alpha', 'off', '-resize', '480x320!', out]);
    return out;
  });
  // compare writes its figure on stderr, and exits 1 when the pictures differ at all.
  const run = spawnSync('compare', ['-metric', 'RMSE', ...scaled, 'null:']);
  const text = run.stderr.toString();
  const m = text.match(/\(([\d.e-]+)\)/);
  if (!m) throw new Error('compare said: ' + text);
  return Number(m[1]);
}

// Takes pictures until one passes `test` or `seconds` run out: a busy
// machine draws the page's frames later, never differently.
async function pictureUntil(session, label, seconds, test) {
  const start = Date.now();
  for (;;) {
    const file = await session.shot(label);
    const figure = test(file);
    if (figure.ok || Date.now() - start > seconds * 1000) return figure;
    await session.page.waitForTimeout(250);
  }
}

class Session {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      if (m.type() === 'error' || /^error: /.test(text)) this.errors.push(text);
    });
    page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
  }

  async waitForLine(re, seconds) {
    const start = Date.now();
    for (;;) {
      if (this.lines.some((l) => re.test(l))) return true;
      if (Date.now() - start > seconds * 1000) return false;
      await this.page.waitForTimeout(50);
    }
  }

  // The canvas's size in device pixels, as the game sees its screen.
  async screen() {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = await this.page.evaluate(() => window.devicePixelRatio || 1);
    return [Math.round(box.width * scale), Math.round(box.height * scale)];
  }

  // The design area inside the canvas, in page pixels.
  async picture() {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = await this.page.evaluate(() => window.devicePixelRatio || 1);
    const p = pictureIn(box.width, box.height, scale);
    return { x: box.x + p.x, y: box.y + p.y, width: p.width, height: p.height };
  }

  async at([fx, fy]) {
    const p = await this.picture();
    return [p.x + fx * p.width, p.y + fy * p.height];
  }

  // The whole canvas, at the page's device pixels.
  async shot(label) {
    const file = path.join(outDir, `${this.name}-${label}.png`);
    const box = await this.page.locator('#canvas').boundingBox();
    await this.page.screenshot({ path: file, clip: box });
    return file;
  }
}

// The page's sound, which the browser lets start only with a gesture.
function audioState(page) {
  return page.evaluate(() => {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return audio ? audio.state : 'none';
  });
}

// The loudest sample the page's sound has sent out so far, 0..1: SDL's
// audio is a script processor node; its output is read after each block.
function listenToTheOutput(page) {
  return page.addInitScript(() => {
    window.ccOutputPeak = 0;
    const make = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = make.apply(this, args);
      let handler = null;
      Object.defineProperty(node, 'onaudioprocess', {
        set(h) {
          handler = h;
          node.addEventListener('audioprocess', (e) => {
            if (handler) handler(e);
            const samples = e.outputBuffer.getChannelData(0);
            for (let i = 0; i < samples.length; ++i) window.ccOutputPeak = Math.max(window.ccOutputPeak, Math.abs(samples[i]));
          });
        },
        get() { return handler; },
      });
      return node;
    };
  });
}

async function play(browser, name, contextOptions, finger) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  await listenToTheOutput(page);
  const s = new Session(page, name);
  const tap = async (spot) => {
    const [x, y] = await s.at(spots[spot]);
    if (finger) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
  };

  await page.goto(url + '?verbose');
  check(await s.waitForLine(/^first frame after/, 30), `${name}: the first frame is drawn`);
  await page.waitForTimeout(500);
  await s.shot('splash');
  check(await s.waitForLine(/No Interstital was Loaded/, 20), `${name}: the loading screen follows the splash`);
  await page.waitForTimeout(2600);
  const audioBefore = await audioState(page);
  // The button shows once the loading screen has filled: tap until the menu comes.
  let menuCame = false;
  for (let i = 0; i < 20 && !menuCame; ++i) {
    await tap('tapToContinue');
    menuCame = await s.waitForLine(/Big Banner Ad Loaded/, 1);
  }
  check(menuCame, `${name}: tap to continue opens the menu`);
  check(audioBefore !== 'running' && (await audioState(page)) === 'running',
        `${name}: the sound starts with the first ${finger ? 'touch' : 'click'} (was ${audioBefore})`);
  await page.waitForTimeout(1000);
  // The music, an Ogg Vorbis file, decoded by the page's mixer and heard.
  const peak = await page.evaluate(() => window.ccOutputPeak);
  check(peak > 0.05 && peak < 1, `${name}: the page's sound plays (its output's peak ${peak.toFixed(3)})`);
  const menu = await s.shot('menu');
  await page.screenshot({ path: path.join(outDir, `${name}-viewport-menu.png`) });  // the README's
  const screen = await s.screen();
  const toDesktop = difference(menu, reference('menu', screen));
  check(toDesktop <= kMenuTolerance,
        `${name}: the menu matches the desktop's at ${screen.join('x')} ` +
        `(difference ${toDesktop.toFixed(4)}, at most ${kMenuTolerance})`);
  const bars = barShares(menu);
  check(Object.values(bars).every((share) => share <= kBarShare),
        `${name}: no bars at the menu's edges (${Object.entries(bars).map(([e, v]) => `${e} ${v.toFixed(3)}`).join(', ')})`);
  check(!(await page.locator('#turn').isVisible()), `${name}: sideways, no turn picture`);

  // Upright, the turn picture covers the game, which waits; turned back, the game goes on.
  const size = page.viewportSize();
  await page.setViewportSize({ width: Math.round(size.height * 0.9), height: size.width });
  await page.waitForTimeout(300);
  check(await page.locator('#turn').isVisible(), `${name}: held upright, the page asks to be turned`);
  await page.screenshot({ path: path.join(outDir, `${name}-upright.png`) });  // the README's
  await page.setViewportSize(size);
  const back = await pictureUntil(s, 'menu-turned-back', 5, (file) => {
    const change = difference(file, menu);
    return { ok: change <= kTurnedTolerance, change };
  });
  check(back.ok && !(await page.locator('#turn').isVisible()),
        `${name}: turned back, the menu is as it was (difference ${back.change.toFixed(4)}, at most ${kTurnedTolerance})`);
  await page.waitForTimeout(500);

  if (finger) await page.goBack();  // the browser's back, as a phone's gesture does it
  else await page.keyboard.press('Escape');
  const dialog = await pictureUntil(s, 'exit-dialog', 5, (file) => {
    const change = difference(file, menu);
    return { ok: change >= kDialogDifference, change };
  });
  check(dialog.ok, `${name}: the back key opens the exit dialog (change ${dialog.change.toFixed(4)})`);
  await page.waitForTimeout(500);  // its buttons settle in
  await tap('no');
  const after = await pictureUntil(s, 'after-no', 5, (file) => {
    const change = difference(file, menu);
    return { ok: change <= kMenuTolerance, change };
  });
  check(after.ok, `${name}: "no" closes the dialog (difference ${after.change.toFixed(4)})`);
  check(!s.lines.some((l) => /GameExitted/.test(l)), `${name}: the game did not quit on "no"`);

  await tap('play');
  await page.waitForTimeout(4000);  // the loading screen fills
  const loading = await pictureUntil(s, 'loading', 10, (file) => {
    const leftMenu = difference(file, menu);
    const toDesktop = difference(file, reference('loading', screen));
    return { ok: leftMenu >= kDialogDifference && toDesktop <= kLoadingTolerance, leftMenu, toDesktop };
  });
  check(loading.ok,
        `${name}: play leaves the menu for the game's loading screen (change ${loading.leftMenu.toFixed(4)}, ` +
        `difference to the desktop's ${loading.toDesktop.toFixed(4)}, at most ${kLoadingTolerance})`);
  check(s.errors.length === 0, `${name}: the console shows no error` +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();
}

// The whole game's script (tests/playthrough/game.txt) in three views side by
// side, pages of one browser: a phone held sideways, a tablet and a laptop.
// Every target is a name, so it passes wherever each view lays out the game.
const kGameViews = [
  ['game-phone', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  // At one device pixel a page pixel: the shape is what counts, and the three run on one machine.
  ['game-tablet', { viewport: { width: 1180, height: 820 }, isMobile: true, hasTouch: true }],
  ['game-laptop', { viewport: { width: 1280, height: 800 } }],
];
// Against a hang only: each page's script fails on its own when a step does not come. A page
// drawn at under 15 frames a second runs its game time slower than the clock (a busy machine
// took 17 minutes).
const kGameSeconds = 40 * 60;

async function wholeGame(browser) {
  const started = Date.now();
  await Promise.all(kGameViews.map(async ([name, options]) => {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    const s = new Session(page, name);
    await page.goto(`${url}?mute&fresh&seed=1&script=check/game.txt`);
    const end = /^the script ended$|^\/script\.txt:\d+: /;
    const ended = await s.waitForLine(end, kGameSeconds);
    const line = s.lines.find((l) => end.test(l)) || 'nothing in time';
    await s.shot('last');
    check(ended && line === 'the script ended', `${name}: the whole game plays to its end: ${line}`);
    check(s.errors.length === 0, `${name}: the console shows no error` +
          (s.errors.length ? ':\n    ' + s.errors.slice(0, 5).join('\n    ') : ''));
    await context.close();
  }));
  console.log(`figure: the whole game in three views at once took ${((Date.now() - started) / 1000).toFixed(0)} s`);
}

// A page cannot close itself: leaving the game leaves a goodbye on it.
async function quit(browser) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const s = new Session(page, 'quit');
  const click = async (spot) => page.mouse.click(...(await s.at(spots[spot])));
  const before = url + 'check/before.html';  // where the child came from
  await page.goto(before);
  await page.goto(url + '?verbose');
  await s.waitForLine(/No Interstital was Loaded/, 20);
  for (let i = 0; i < 20 && !(await s.waitForLine(/Big Banner Ad Loaded/, 1)); ++i) await click('tapToContinue');
  await page.waitForTimeout(1000);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(1200);
  await click('yes');
  const said = await s.waitForLine(/^goodbye$/, 10);
  const shown = await page.locator('#note').isVisible();
  check(said && shown, 'quit: "yes" in the exit dialog leaves the goodbye screen');
  check(s.errors.length === 0, 'quit: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await page.screenshot({ path: path.join(outDir, 'quit-goodbye.png') });
  // After the goodbye the browser's back leaves the page, as on any other.
  await page.goBack({ timeout: 5000 }).catch(() => null);
  const left = await page.waitForURL(before, { timeout: 10000 }).then(() => true, () => false);
  check(left, `quit: one back after the goodbye leaves the page (at ${page.url()})`);
  await context.close();
}

// The page's own loading screen: the bar fills as the bytes arrive on a slow
// network, and goes with its title at the game's first frame.
async function loadScreen(browser) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'loader');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // About 2 MB as sent at 1 MB/s: a few seconds of progress.
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 40, downloadThroughput: 1024 * 1024, uploadThroughput: 1024 * 1024 });
  await page.goto(url + '?mute');
  const seen = [];
  let titleShown = false;
  const start = Date.now();
  while (!s.lines.some((l) => /^first frame after/.test(l)) && Date.now() - start < 60000) {
    const state = await page.evaluate(() => ({
      loader: !document.getElementById('loader').hidden,
      title: document.querySelector('#loader h1').textContent,
      percent: Number(document.getElementById('track').getAttribute('aria-valuenow')),
      received: Number(document.getElementById('track').dataset.received || 0),
    }));
    if (state.loader && state.title === 'Cookie Cottage') titleShown = true;
    if (state.loader && (seen.length === 0 || seen[seen.length - 1].received !== state.received)) {
      seen.push(state);
      if (seen.length === 5) await page.screenshot({ path: path.join(outDir, 'loader-progress.png') });
    }
    await page.waitForTimeout(100);
  }
  const rising = seen.every((v, i) => i === 0 || (v.received > seen[i - 1].received && v.percent >= seen[i - 1].percent));
  const between = seen.filter((v) => v.percent > 0 && v.percent < 100).length;
  check(titleShown && rising && between >= 3,
        `loader: the title shows and the bar moves while the files come (${seen.map((v) => v.percent + '%').join(' ')})`);
  const gone = await s.waitForLine(/^first frame after/, 1) &&
               (await page.locator('#loader').isHidden());
  check(gone, 'loader: the title and the bar go at the first frame');
  check(s.errors.length === 0, 'loader: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();
}

// The first load as a phone on a slow link has it: a fresh browser, nothing
// cached, 1.6 Mbit/s down with 150 ms of latency. Prints the bytes the
// browser received until the game's first frame (headers and bodies, as the
// server sent them: compressed where it could) and how long the frame took
// from the navigation. The time is a figure, not a check, but for a gross
// value: twice what the goal's 2.5 MB take at that rate.
const kSlowLink = { bitsPerSecond: 1.6e6, latencyMs: 150 };
const kGoalBytes = 2.5 * 1048576;
async function slowLink(browser) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'slow-link');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: kSlowLink.latencyMs,
    downloadThroughput: kSlowLink.bitsPerSecond / 8, uploadThroughput: 750e3 / 8,
  });
  const requests = new Map();  // id: { url, encoding, bytes, counted }
  cdp.on('Network.responseReceived', (e) => {
    const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    requests.set(e.requestId, { url: e.response.url, encoding: headers['content-encoding'] || 'plain', bytes: 0 });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r && !r.counted) Object.assign(r, { bytes: e.encodedDataLength, counted: true });
  });
  const start = Date.now();
  await page.goto(url + '?mute', { waitUntil: 'commit' });
  const drawn = await s.waitForLine(/^first frame after/, 120);
  const seconds = (Date.now() - start) / 1000;
  const sent = [...requests.values()].filter((r) => r.counted);
  const total = sent.reduce((sum, r) => sum + r.bytes, 0);
  for (const r of sent.sort((a, b) => b.bytes - a.bytes)) {
    console.log(`figure:   ${new URL(r.url).pathname.slice(1) || '(the page)'} ${r.bytes} bytes as sent (${r.encoding})`);
  }
  console.log(`figure: first load ${total} bytes as sent (${(total / 1048576).toFixed(2)} MB; the goal at most 2.5 MB)`);
  console.log(`figure: first frame at 1.6 Mbit/s: ${seconds.toFixed(1)} s`);
  const gross = (2 * kGoalBytes * 8) / kSlowLink.bitsPerSecond;
  check(drawn && seconds <= gross,
        `slow link: the first frame comes at 1.6 Mbit/s (${seconds.toFixed(1)} s; ` +
        `failing only past ${gross.toFixed(0)} s, twice what 2.5 MB take)`);
  check(s.errors.length === 0, 'slow link: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();
}

// A file that cannot come is said, with a Retry that loads the game once it
// can; the browser's own line about the failed request is the one error.
async function loadFailure(browser) {
  const cases = [
    ['the data file answered 404', '**/index.data', (route) => route.fulfill({ status: 404, body: '' })],
    ['the wasm cut off', '**/index.wasm', (route) => route.abort('connectionreset')],
  ];
  for (const [what, pattern, fail] of cases) {
    const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await context.newPage();
    const s = new Session(page, 'failure');
    await context.route(pattern, fail);
    await page.goto(url + '?mute');
    const file = pattern.slice(3);
    const said = await s.waitForLine(new RegExp(`^the game could not be loaded: ${file.replace('.', '\\.')}: `), 20);
    const message = await page.locator('#failed').isVisible() && (await page.locator('#failed').textContent());
    const retry = await page.locator('#retry').isVisible();
    await page.screenshot({ path: path.join(outDir, `failure-${file}.png`) });
    check(said && message === 'The game could not be loaded. Check the connection and try again.' && retry &&
          (await page.locator('#track').isHidden()),
          `failure: ${what}: the message and Retry show (${s.lines.find((l) => /could not be loaded/.test(l))})`);
    const unexpected = s.errors.filter((e) => !/^the game could not be loaded: |^Failed to load resource/.test(e));
    check(unexpected.length === 0, `failure: ${what}: no other error` +
          (unexpected.length ? ':\n    ' + unexpected.join('\n    ') : ''));
    await context.unroute(pattern);
    s.lines.length = 0;
    await page.locator('#retry').click();
    check(await s.waitForLine(/^first frame after/, 30) && (await page.locator('#loader').isHidden()),
          `failure: ${what}: Retry loads the game once the file comes`);
    await context.close();
  }
}

// The fixtures of the desktop's web tests, answered from here to the page
// (another port: the answers allow any origin, as a promotion server's must).
function fixtureServer() {
  const long = '0123456789abcdef'.repeat(8192);
  const server = http.createServer((req, res) => {
    const send = (status, body) => {
      res.writeHead(status, { 'Access-Control-Allow-Origin': '*', 'Content-Length': Buffer.byteLength(body) });
      res.end(body);
    };
    switch (req.url) {
      case '/hello': return send(200, 'hello');
      case '/missing': return send(404, 'no such page');
      case '/long': return send(200, long);
      case '/slow': return setTimeout(() => send(200, 'late'), 3000).unref();
      case '/close': return req.socket.destroy();
      case '/endless': {
        res.writeHead(200, { 'Access-Control-Allow-Origin': '*' });
        const more = () => { if (res.write(long)) setImmediate(more); else res.once('drain', more); };
        res.on('close', () => res.removeAllListeners('drain'));
        return more();
      }
      default: return send(404, '');
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function closedPort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function fetchCheck(browser) {
  const fixtures = await fixtureServer();
  const context = await browser.newContext();
  const page = await context.newPage();
  const s = new Session(page, 'fetch');
  await page.goto(`${url}fetch-check.html?fixtures=${fixtures.address().port}&closed=${await closedPort()}`);
  const done = await s.waitForLine(/^fetch: done$/, 20);
  check(done, 'fetch: every request of the check came back');
  const expected = [
    ['hello', /^answered, status 200, 5 bytes, declared 5, starts "hello"$/],
    ['missing', /^answered, status 404, 12 bytes, declared 12, starts "no such page"$/],
    ['nobody listens', /^no whole answer, status 0, 0 bytes/],
    ['slower than the total timeout', /^timed out, status 0, 0 bytes/],
    ['closed without an answer', /^no whole answer, status 0, 0 bytes/],
    ['bytes above their cap', /^too large, .*, 0 bytes/],
    ['endless bytes', /^too large, .*, 0 bytes/],
    ['an over-long text', /^answered, status 200, 65536 bytes \(cut\), .*starts "0123456789abcdef0123"$/],
    ['abandoned', /^cancelled, /],
  ];
  for (const [name, want] of expected) {
    const line = s.lines.find((l) => l.startsWith(`fetch ${name}: `)) || '';
    const got = line.slice(`fetch ${name}: `.length);
    check(want.test(got), `fetch: ${name}: ${got || 'no answer'}`);
  }
  await context.close();
  fixtures.closeAllConnections();
  fixtures.close();
}

// A runner script given to the page plays as on the desktop, and a failing
// one says where, as the desktop's runner does.
async function script(browser) {
  const cases = [
    ['the short script', 'short-script.txt', /^the script ended$/],
    ['a script that expects what never comes', 'failing-script.txt', /^\/script\.txt:2: /],
  ];
  for (const [what, file, want] of cases) {
    const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await context.newPage();
    const s = new Session(page, 'script');
    await page.goto(`${url}?mute&script=check/${file}`);
    const end = /^the script ended$|^\/script\.txt:\d+: /;
    const ended = await s.waitForLine(end, 40);
    const line = s.lines.find((l) => end.test(l)) || 'nothing';
    check(ended && want.test(line), `script: ${what}: ${line}`);
    await context.close();
  }
  // An address off the page's server is refused, and the game plays without it.
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'script');
  await page.goto(`${url}?mute&script=http://elsewhere.invalid/x.txt`);
  const refused = await s.waitForLine(/is not on this page's server; it is not played$/, 10);
  const played = await s.waitForLine(/^first frame after/, 30);
  check(refused && played && !s.lines.some((l) => /^the script ended$|script\.txt:/.test(l)),
        'script: one from elsewhere is refused and the game plays without it');
  await context.close();
}

// The music switched off in the page is off when the page opens again in the
// same browser profile (the page's local storage), and ?fresh neither reads
// nor writes it.
async function remembered(browser) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const end = /^the script ended$|^\/script\.txt:\d+: /;
  const playTo = async (query, file) => {
    const s = new Session(page, 'remembered');
    await page.goto(`${url}?mute${query}&script=check/${file}`);
    await s.waitForLine(end, 40);
    return s.lines.find((l) => end.test(l)) || 'nothing';
  };
  const off = await playTo('', 'music-off-script.txt');
  const kept = await page.evaluate(() => localStorage.getItem('cookie-cottage/settings.json'));
  const again = await playTo('', 'music-kept-script.txt');
  const fresh = await playTo('&fresh', 'music-off-script.txt');
  const after = await page.evaluate(() => localStorage.getItem('cookie-cottage/settings.json'));
  check(off === 'the script ended' && /"music": false/.test(kept || ''),
        `remembered: the music switched off is kept: ${off}; ${(kept || 'nothing').replace(/\s+/g, ' ')}`);
  check(again === 'the script ended', `remembered: the next launch has the music off: ${again}`);
  check(fresh === 'the script ended' && after === kept,
        `remembered: ?fresh starts with the music on and keeps nothing: ${fresh}`);
  await context.close();
}

// The page asks the browser how it is online: online when it opens; once the
// browser goes offline (its offline event), the loading screen after the
// splash reads offline and shows its plain caption. ?offline plays offline
// from the start.
async function reachability(browser) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'reachability');
  await page.goto(url + '?verbose&mute');
  await s.waitForLine(/^first frame after/, 30);
  // The service worker starts at the first frame: its script is fetched
  // before the network goes (a fetch that fails is the browser's error line).
  await s.waitForLine(/^offline play (ready|unavailable)/, 30);
  const opened = s.lines.find((l) => /^reachability: /.test(l)) || 'nothing said';
  check(opened === 'reachability: online through the local network', `reachability: the page opens ${opened}`);
  await context.setOffline(true);
  const offline = await s.waitForLine(/^reachability: offline$/, 20);
  const loading = await s.waitForLine(/No Interstital was Loaded/, 20);
  await s.shot('offline-loading');
  check(offline && loading, 'reachability: the browser gone offline, the loading screen reads offline');
  check(s.errors.length === 0, 'reachability: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();

  const forced = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const forcedPage = await forced.newPage();
  const f = new Session(forcedPage, 'reachability-forced');
  await forcedPage.goto(url + '?verbose&mute&offline');
  check(await f.waitForLine(/^reachability: offline, as --offline asks$/, 30),
        'reachability: ?offline plays offline');
  await forced.close();
}

// Installable: the manifest the page links has what an install asks for,
// and its icons are there at the sizes it says.
async function installable(browser) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'install');
  await page.goto(url + '?mute');
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    if (!link) return { error: 'no manifest linked' };
    const answer = await fetch(link.href);
    const type = answer.headers.get('content-type') || '';
    let manifest;
    try {
      manifest = await answer.json();
    } catch (e) {
      return { error: 'the manifest is not JSON: ' + e.message };
    }
    const icons = [];
    for (const icon of manifest.icons || []) {
      const got = await fetch(new URL(icon.src, link.href));
      let size = 'not fetched';
      if (got.ok) {
        const bitmap = await createImageBitmap(await got.blob());
        size = `${bitmap.width}x${bitmap.height}`;
      }
      icons.push({ ...icon, size, type: got.headers.get('content-type') });
    }
    const favicon = document.querySelector('link[rel="icon"]');
    const faviconOk = !!favicon && (await fetch(favicon.href)).ok;
    return { type, manifest, icons, faviconOk };
  });
  if (found.error) {
    check(false, 'install: ' + found.error);
  } else {
    const m = found.manifest;
    const colour = /^#[0-9A-Fa-f]{6}$/;
    check(/^application\/manifest\+json/.test(found.type), `install: the manifest is served as ${found.type}`);
    check(m.name === 'Cookie Cottage' && !!m.short_name && m.short_name.length <= 12 && m.display === 'fullscreen' &&
          m.orientation === 'landscape' && colour.test(m.theme_color) && colour.test(m.background_color) &&
          !!m.start_url,
          `install: the manifest's fields: ${m.name}, ${m.short_name}, ${m.display}, ${m.orientation}, ` +
          `${m.theme_color}, ${m.background_color}, start ${m.start_url}`);
    const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
    for (const [sizes, purpose] of wanted) {
      const icon = found.icons.find((i) => i.sizes === sizes && (i.purpose || 'any').split(' ').includes(purpose));
      check(!!icon && icon.size === sizes && icon.type === 'image/png',
            `install: the ${purpose} icon ${sizes}: ` + (icon ? `${icon.src} is ${icon.size}, ${icon.type}` : 'not listed'));
    }
    check(found.faviconOk, 'install: the favicon is there');
  }
  check(s.errors.length === 0, 'install: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();
}

// Offline: the first visit leaves the page's files with its service worker,
// and the next one, with the network gone, still reaches the game's first frame.
async function offline(browser) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'offline');
  await page.goto(url + '?verbose&mute');
  const registered = await s.waitForLine(/^offline play ready$/, 30);
  check(registered, 'offline: the service worker registers: ' +
        (s.lines.find((l) => /^offline play/.test(l)) || 'nothing said'));
  await s.waitForLine(/^first frame after/, 30);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = [];
    for (const name of names) files.push(...(await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname));
    return { names, files };
  });
  check(kept.names.length === 1 && ['/index.wasm', '/index.data', '/manifest.webmanifest'].every((f) => kept.files.includes(f)),
        `offline: one cache (${kept.names.join(', ')}) keeps the page's ${kept.files.length} files`);
  await context.setOffline(true);
  s.lines.length = 0;
  await page.reload();
  const drawn = await s.waitForLine(/^first frame after/, 30);
  check(drawn, 'offline: with the network gone the page opens again to its first frame: ' +
        (s.lines.find((l) => /^first frame after/.test(l)) || 'not seen'));
  await page.waitForTimeout(500);
  await s.shot('first-frame');
  check(s.errors.length === 0, 'offline: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();
}

// The page's built files, served from here so that a second build can be
// played over the first at the same address: once `second` is set, the
// files of a build whose page changed, with the worker the build writes for
// them (cmake/PageServiceWorker.cmake), instead.
function pageServer(dir) {
  const fs = require('fs');
  const os = require('os');
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'cc-second-build-'));
  for (const f of fs.readdirSync(dir))
    if (fs.statSync(path.join(dir, f)).isFile() && !['index.html', 'service-worker.js'].includes(f))
      fs.symlinkSync(path.join(dir, f), path.join(second, f));
  fs.writeFileSync(path.join(second, 'index.html'),
                   fs.readFileSync(path.join(dir, 'index.html')).toString() + '<!-- the second build -->\n');
  const worker = fs.readFileSync(path.join(dir, 'service-worker.js')).toString();
  const files = worker.match(/const kFiles = \[(.*)\];/)[1].split(',').map((f) => f.trim().slice(1, -1))
    .filter((f) => f !== './');
  const source = path.resolve(__dirname, '..', '..');
  execFileSync('cmake', [`-DIN=${source}/platform/runner/browser/page/service-worker.js.in`,
                         `-DOUT=${second}/service-worker.js`, `-DDIR=${second}`, `-DFILES=${files.join(',')}`,
                         '-P', `${source}/cmake/PageServiceWorker.cmake`]);
  const cacheOf = (text) => 'cookie-cottage-' + text.match(/const kCache = kPrefix \+ '([^']*)'/)[1];
  const state = { second: false, firstCache: cacheOf(worker),
                  secondCache: cacheOf(fs.readFileSync(path.join(second, 'service-worker.js')).toString()) };
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const root = state.second ? second : dir;
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    res.end(fs.readFileSync(file));
  });
  server.on('close', () => fs.rmSync(second, { recursive: true, force: true }));
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, state })));
}

// A second build replaces the first's cache: the new worker keeps its files
// under a new name, the old cache is deleted once it takes over, and the page
// then comes from the new files, even offline.
async function newBuild(browser) {
  const { server, state } = await pageServer(path.resolve(outDir, '..'));
  const own = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  const s = new Session(page, 'new-build');
  const cacheNames = () => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return caches.keys();
  });
  await page.goto(own + '?mute');
  await s.waitForLine(/^offline play ready$/, 30);
  await s.waitForLine(/^first frame after/, 30);
  let first = await cacheNames();
  for (let i = 0; i < 50 && first.length !== 1; ++i) {
    await page.waitForTimeout(100);
    first = await cacheNames();
  }
  state.second = true;
  s.lines.length = 0;
  await page.reload();
  await s.waitForLine(/^first frame after/, 30);
  // What the browser does on a visit, at once rather than when it gets to it.
  const updated = await page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => r.update()).then(() => 'asked', (e) => e.message));
  let names = await cacheNames();
  for (let i = 0; i < 100 && !(names.length === 1 && names[0] === state.secondCache); ++i) {
    await page.waitForTimeout(100);
    names = await cacheNames();
  }
  check(first.length === 1 && first[0] === state.firstCache && state.secondCache !== state.firstCache &&
        names.length === 1 && names[0] === state.secondCache,
        `new build: the second build's cache replaces the first's (${first.join(', ')} -> ${names.join(', ')}; ` +
        `update ${updated})`);
  await context.setOffline(true);
  s.lines.length = 0;
  await page.reload();
  const drawn = await s.waitForLine(/^first frame after/, 30);
  const html = await page.evaluate(() => fetch('index.html').then((r) => r.text()).catch((e) => e.message));
  check(drawn && html.includes('<!-- the second build -->'),
        `new build: offline, the page comes from the second build's files${drawn ? '' : ' (no first frame)'}`);
  check(s.errors.length === 0, 'new build: the console shows no error' +
        (s.errors.length ? ':\n    ' + s.errors.join('\n    ') : ''));
  await context.close();
  server.closeAllConnections();
  server.close();
}

// The first frame from a warm cache: the page loaded once, then again.
async function firstFrame(browser) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const s = new Session(page, 'warm');
  const firstFrameLine = () => s.lines.find((l) => /^first frame after/.test(l)) || 'first frame not seen';
  await page.goto(url);
  await s.waitForLine(/^first frame after/, 30);
  console.log(`figure: from an empty cache, ${firstFrameLine()}`);
  s.lines.length = 0;
  await page.reload();
  await s.waitForLine(/^first frame after/, 30);
  console.log(`figure: from a warm cache, ${firstFrameLine()}`);
  await context.close();
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CC_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    await play(browser, 'desktop', { viewport: { width: 1280, height: 800 } }, false);
    await play(browser, 'phone', {
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    }, true);
    await quit(browser);
    await loadScreen(browser);
    await slowLink(browser);
    await loadFailure(browser);
    await fetchCheck(browser);
    await script(browser);
    await remembered(browser);
    await reachability(browser);
    await installable(browser);
    await offline(browser);
    await newBuild(browser);
    await firstFrame(browser);
    await wholeGame(browser);
  } finally {
    await browser.close();
  }
  console.log(failures === 0 ? 'The page check passed.' : `The page check failed: ${failures} checks.`);
  process.exit(failures === 0 ? 0 : 1);
})().catch((e) => {
  console.log('FAIL the page check stopped: ' + e.message);
  process.exit(1);
});
