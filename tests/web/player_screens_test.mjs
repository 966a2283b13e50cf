// The player at the screens people hold: a phone upright and on its side,
// a laptop and a large desktop, at sides 6 to 20: the whole board square,
// its counts readable and the controls a player needs on one screen, with
// no sideways scrolling. Then its looks: dark, another language, forced
// colours. Screenshots of each go to ARTEFACTS.
// Usage: node player_screens_test.mjs BUILD_WEB_DIR ZERONE_MAKER ARTEFACTS
import assert from 'node:assert/strict';
import { mkdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { button, cells, env, open, web } from './browser.mjs';

const artefacts = process.argv[4];
mkdirSync(artefacts, { recursive: true });

const kScreens = {
  phone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  'phone-landscape': { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true },
  laptop: { viewport: { width: 1280, height: 900 } },
  desktop: { viewport: { width: 1920, height: 1080 } },
};

// Where the board, its cells, counts and controls stand on the page.
const layout = (page) => page.evaluate(() => {
  const box = (element) => element.getBoundingClientRect().toJSON();
  const all = [...document.querySelectorAll('[role=gridcell]')].map(box);
  return {
    cells: all, board: box(document.querySelector('#board')),
    controls: ['hint', 'check', 'undo', 'redo'].map((id) => box(document.getElementById(id))),
    counts: Math.min(...[...document.querySelectorAll('td.count span')].map((s) => parseFloat(getComputedStyle(s).fontSize))),
    scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
  };
});

test('every side fits every screen: square cells, readable counts, the controls in reach', async () => {
  for (const [name, options] of Object.entries(kScreens)) {
    const context = await env.browser.newContext(options);
    for (const side of [6, 8, 10, 14, 20]) {
      const page = await open(`file://${web}/index.html#s=${side}&g=2&n=7`, { context });
      const { width, height } = options.viewport;
      const at = await layout(page);
      const where = `${name} at side ${side}`;
      assert.ok(at.scrollWidth <= width && at.scrollHeight <= height, `${where}: the page scrolls`);
      for (const cell of at.cells) {
        assert.ok(Math.abs(cell.width - cell.height) < 0.5, `${where}: a cell of ${cell.width} x ${cell.height}`);
        assert.ok(cell.left >= 0 && cell.right <= width && cell.top >= 0 && cell.bottom <= height, `${where}: a cell off screen`);
      }
      for (const control of at.controls)
        assert.ok(control.top >= 0 && control.bottom <= height && control.right <= width, `${where}: a control off screen`);
      assert.ok(at.board.bottom <= height && at.board.right <= width, `${where}: the counts off screen`);
      assert.ok(at.counts >= 12, `${where}: counts in ${at.counts} px`);
      if (name === 'phone' && side <= 8) assert.ok(at.cells[0].width >= 44, `${where}: cells of ${at.cells[0].width} px`);
      if (side === 14 && (name === 'phone' || name === 'laptop')) {
        for (let n = 0; n < 5; ++n) await button(page, 'Hint').click();  // the third step shown
        await page.screenshot({ path: join(artefacts, `player-${name}.png`) });
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    }
    await context.close();
  }
});

test('dark, in German, with colour tiles, and in forced colours', async () => {
  const context = await env.browser.newContext({ ...kScreens.phone, colorScheme: 'dark', locale: 'de-DE' });
  const page = await open(`file://${web}/index.html#s=10&g=3&n=2`, { context });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
  await button(page, 'Tipp').click();
  assert.match(await page.locator('#explain').textContent(), /^(Paar|Sandwich|Hälfte|Zählen|Linie|Verschieden|Versuch): .*(Zeile|Spalte) \d+/);
  assert.match((await cells(page).first().getAttribute('aria-label')), /^Zeile 1, Spalte 1, /);
  const paper = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  assert.notEqual(paper, 'rgb(255, 255, 255)', 'dark follows the device');
  await page.screenshot({ path: join(artefacts, 'player-dark-de.png') });
  // The settings switch the language and the tiles, and keep them.
  await button(page, 'Menü').click();
  await page.getByLabel('Sprache').selectOption('fr');
  await page.getByLabel('Cases').selectOption('colours');
  await button(page, 'Fermer').click();
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
  assert.ok(await button(page, 'Indice').isVisible());
  await page.reload();
  await cells(page).first().waitFor();
  assert.ok(await button(page, 'Indice').isVisible());
  assert.equal(await page.evaluate(() => document.body.classList.contains('tiles-colours')), true);
  await page.screenshot({ path: join(artefacts, 'player-colours-fr.png') });
  assert.deepEqual(page.errors, []);
  await context.close();

  const forced = await env.browser.newContext({ ...kScreens.laptop, forcedColors: 'active' });
  const high = await open(`file://${web}/index.html#s=8&g=2&n=3`, { context: forced });
  await button(high, 'Hint').click();
  await high.screenshot({ path: join(artefacts, 'player-forced-colours.png') });
  const given = await high.locator('td.given').first().evaluate((td) => getComputedStyle(td).borderTopStyle);
  assert.equal(given, 'double', 'givens stay apart in forced colours');
  await forced.close();
});

test('settings: counts off give the cells their room; instant marks off wait for Check', async () => {
  const page = await open(`file://${web}/index.html#s=10&g=2&n=9`, { options: kScreens.phone });
  const before = (await layout(page)).cells[0].width;
  await button(page, 'Menu').click();
  await page.getByLabel('Show the counts of 0s and 1s').uncheck();
  await page.getByLabel('Mark rule breaks at once').uncheck();
  await button(page, 'Close').click();
  assert.ok((await layout(page)).cells[0].width > before, 'the counts\' room goes to the cells');
  assert.equal(await page.locator('td.count').first().isVisible(), false);
  const puzzle = await page.evaluate(() => JSON.parse(localStorage.getItem(
    `zerone.games.${JSON.parse(localStorage.getItem('zerone.current'))}`)).record.puzzle);
  // Three 0s in a row, unmarked until Check.
  const side = 10;
  const three = [...Array(side * (side - 2)).keys()].map((n) => Math.floor(n / (side - 2)) * side + (n % (side - 2)))
    .map((k) => [k, k + 1, k + 2]).find((run) => run.every((k) => puzzle[k] === '.'));
  for (const k of three) await cells(page).nth(k).tap();
  assert.equal(await page.locator('td.broken').count(), 0);
  assert.equal(await page.getByRole('status').textContent(), '');
  await button(page, 'Check').click();
  assert.ok((await page.locator('td.broken').count()) >= 3);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('everything the page loads stays under 1 MB, and it plays at once', async () => {
  const context = await env.browser.newContext(kScreens.laptop);
  const page = await context.newPage();
  const loaded = [];
  page.on('requestfinished', (request) => loaded.push(new URL(request.url()).pathname));
  const started = Date.now();
  await page.goto(`${env.origin}/index.html`);
  await cells(page).first().waitFor();
  const playable = Date.now() - started;
  const bytes = [...new Set(loaded)].reduce((sum, path) => sum + statSync(join(web, path.endsWith('/') ? 'index.html' : path)).size, 0);
  assert.ok(bytes <= 1024 * 1024, `the page loads ${bytes} bytes`);
  console.log(`# playable after ${playable} ms, ${bytes} bytes loaded`);
  await context.close();
});

test('a 20x20 board on a phone: zoomed by the button or a pinch to cells a finger can hit, panned, played', async () => {
  const page = await open(`file://${web}/index.html#s=20&g=3&n=8`, { options: kScreens.phone, returning: true });
  const width = () => cells(page).first().evaluate((td) => td.getBoundingClientRect().width);
  assert.ok((await width()) < 32);
  await button(page, 'Zoom in').tap();
  assert.ok((await width()) >= 32, `${await width()} px`);
  const box = page.locator('.board-box');
  assert.ok(await box.evaluate((b) => b.scrollWidth > b.clientWidth), 'the zoomed board pans');
  // The far corner, scrolled to and tapped.
  const corner = cells(page).nth(399);
  await corner.scrollIntoViewIfNeeded();
  const before = await corner.getAttribute('data-digit');
  await corner.tap();
  if (before === '.') assert.equal(await corner.getAttribute('data-digit'), '0');
  await page.screenshot({ path: join(artefacts, 'player-zoomed-phone.png') });
  // Two fingers together zoom out, apart zoom in again.
  const cdp = await page.context().newCDPSession(page);
  const fingers = async (from, to) => {
    const points = (d) => [{ x: 195 - d, y: 300, id: 0 }, { x: 195 + d, y: 300, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(to) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await fingers(120, 40);
  assert.ok((await width()) < 32, 'pinched out');
  await fingers(40, 120);
  assert.ok((await width()) >= 32, 'pinched in');
  await cdp.detach();
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
