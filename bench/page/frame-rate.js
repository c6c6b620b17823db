// The menu's frame rate in headless Chromium (its software renderer) at a
// phone's, a tablet's and a desktop's view, for one or more builds of the
// page side by side: each round loads every build in turn, so a busy
// machine slows them alike. Prints one line per view and build: frames a
// second (the median of the rounds) and the canvas's pixels.
// Usage: node frame-rate.js LABEL=URL [LABEL=URL...]
// (each URL serves a built page with bench/menu-stay.txt beside it)
const { chromium } = require('playwright-core');

const views = [
  { name: 'phone 844x390 dpr 3', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'tablet 1180x820 dpr 2', viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'desktop 1280x800 dpr 1', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
];
const kRounds = Number(process.env.CC_ROUNDS || 3);
const kSeconds = 3;

const builds = process.argv.slice(2).map((arg) => {
  const at = arg.indexOf('=');
  return { label: arg.slice(0, at), url: arg.slice(at + 1) };
});

// Frames the page shows in kSeconds at the menu, and the canvas's size.
async function measure(browser, view, url) {
  const { name, ...options } = view;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  let atMenu = false;
  page.on('console', (m) => { if (/Big Banner Ad Loaded/.test(m.text())) atMenu = true; });
  await page.goto(url + '?verbose&mute&fresh&script=bench/menu-stay.txt');
  const start = Date.now();
  while (!atMenu && Date.now() - start < 60000) await page.waitForTimeout(100);
  if (!atMenu) throw new Error(`${url}: the menu did not come at the ${name}`);
  await page.waitForTimeout(2000);  // the menu's first frames rasterise what it draws
  const figure = await page.evaluate((seconds) => new Promise((resolve) => {
    let frames = 0;
    const begin = performance.now();
    const count = (now) => {
      if (now - begin < seconds * 1000) {
        frames += 1;
        requestAnimationFrame(count);
      } else {
        const canvas = document.getElementById('canvas');
        resolve({ fps: frames / ((now - begin) / 1000), width: canvas.width, height: canvas.height });
      }
    };
    requestAnimationFrame(count);
  }), kSeconds);
  await context.close();
  return figure;
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CC_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    for (const view of views) {
      const got = builds.map(() => []);
      let size = builds.map(() => '');
      for (let round = 0; round < kRounds; ++round)
        for (let i = 0; i < builds.length; ++i) {
          const f = await measure(browser, view, builds[i].url);
          got[i].push(f.fps);
          size[i] = `${f.width}x${f.height}`;
        }
      for (let i = 0; i < builds.length; ++i)
        console.log(`figure: menu, ${view.name}, ${builds[i].label}: ${median(got[i]).toFixed(1)} frames a second ` +
                    `(rounds ${got[i].map((v) => v.toFixed(1)).join(' ')}), canvas ${size[i]} px`);
    }
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.log('FAIL the frame-rate run stopped: ' + e.message);
  process.exit(1);
});
