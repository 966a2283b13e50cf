// The web player in a real browser (Debian's Chromium, headless), played as
// a person plays: by clicks, taps and keys, reading what the page shows and
// what it tells screen readers. Screenshots at a phone's size and a
// desktop's go to ARTEFACTS.
// Usage: node player_test.mjs BUILD_WEB_DIR ZERONE_MAKER ARTEFACTS
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

const [web, maker, artefacts] = process.argv.slice(2);
mkdirSync(artefacts, { recursive: true });
const root = process.getuid?.() === 0;  // Chromium's sandbox refuses root

let browser, server, origin;
before(async () => {
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: root ? ['--no-sandbox'] : [] });
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
  server = createServer((request, response) => {
    try {
      const path = join(web, decodeURIComponent(new URL(request.url, 'http://x').pathname));
      response.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' });
      response.end(readFileSync(path.endsWith('/') ? join(path, 'index.html') : path));
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh browser profile's page at `url`, failing the test on any console
// error or uncaught exception; ready once the board is drawn.
async function open(url, { viewport = { width: 1100, height: 900 }, context } = {}) {
  context ??= await browser.newContext({ viewport });
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.getByRole('gridcell').first().waitFor();
  return page;
}

const cells = (page) => page.getByRole('gridcell');
const button = (page, name) => page.getByRole('button', { name, exact: true });
const status = (page) => page.getByRole('status');
const labels = (page) => cells(page).evaluateAll((all) => all.map((cell) => cell.getAttribute('aria-label')));
const stored = (page, key = 'zerone.player') => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);

// The board as the cells' labels tell it, in the string form.
async function boardOf(page) {
  return (await labels(page)).map((label) => label.match(/, (empty|0|1)(, given)?$/)[1]).map((s) => (s === 'empty' ? '.' : s)).join('');
}

async function newPuzzle(page, side, grade) {
  await page.getByLabel('Side').selectOption(String(side));
  await page.getByLabel('Grade').selectOption(grade);
  await button(page, 'New').click();
  await page.waitForFunction((n) => document.querySelectorAll('[role=gridcell]').length === n * n, side);
}

// Hint until the page says Solved: each hint shows its step, the next fills it.
async function solveByHints(page) {
  for (let presses = 0; (await status(page).textContent()) !== 'Solved'; ++presses) {
    assert.ok(presses < 2000, 'hints never finished the puzzle');
    await button(page, 'Hint').click();
  }
}

test('from a folder and from a web server: a new puzzle, solved with hints alone', async () => {
  for (const url of [`file://${web}/index.html`, `${origin}/index.html`]) {
    const started = Date.now();
    const page = await open(url);
    const loaded = Date.now() - started;
    assert.equal(await cells(page).count(), 100, 'a 10x10 puzzle at once');
    assert.ok(loaded < 5000, `the first puzzle took ${loaded} ms`);
    const first = await labels(page);
    assert.ok(first.some((label) => /^row \d+, column \d+, [01], given$/.test(label)), first.join('\n'));
    assert.ok(first.some((label) => /^row \d+, column \d+, empty$/.test(label)));

    await button(page, 'Hint').click();
    const explained = await page.locator('#explain').textContent();
    assert.match(explained, /^(Pair|Sandwich|Half|Count|Line|Distinct|Trial): .*row \d+, column \d+/);
    assert.equal(await page.locator('td.hint-cell').count(), 1);
    assert.ok((await page.locator('td.hint-reason').count()) >= 1);
    await solveByHints(page);
    assert.ok(!(await boardOf(page)).includes('.'));
    const time = await page.locator('#timer').textContent();
    await page.waitForTimeout(1200);
    assert.equal(await page.locator('#timer').textContent(), time, 'the timer stops once solved');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('rule breaks as they happen, mistakes by check, undo and redo, save points, and reload', async () => {
  const page = await open(`file://${web}/index.html`);
  await newPuzzle(page, 8, 'easy');
  const { record } = await stored(page);
  const empties = [...record.puzzle].flatMap((c, k) => (c === '.' ? [k] : []));

  // A wrong digit: Check marks it, and only it.
  const wrong = empties[0], wrongDigit = record.solution[wrong] === '0' ? '1' : '0';
  const clicks = Number(wrongDigit) + 1;  // empty, 0, 1
  for (let n = 0; n < clicks; ++n) await cells(page).nth(wrong).click();
  await button(page, 'Check').click();
  assert.deepEqual(await page.locator('td.mistake').evaluateAll((all) => all.map((td) => Number(td.dataset.k))), [wrong]);
  assert.equal(await page.locator('#explain').textContent(), '1 digit differs from the solution: marked.');

  // Undo and redo, by button and by key.
  for (let n = 0; n < clicks; ++n) await button(page, 'Undo').click();
  assert.equal((await boardOf(page))[wrong], '.');
  assert.equal(await button(page, 'Undo').isDisabled(), true);
  await page.keyboard.press('Control+y');
  if (clicks === 2) await page.keyboard.press('r');
  assert.equal((await boardOf(page))[wrong], wrongDigit);
  await page.keyboard.press('u');
  if (clicks === 2) await page.keyboard.press('Control+z');
  assert.equal((await boardOf(page))[wrong], '.');

  // Three equal digits in a row: broken the moment the third goes in.
  const side = 8;
  const window = [...Array(side * (side - 2)).keys()]
    .map((n) => Math.floor(n / (side - 2)) * side + (n % (side - 2)))
    .map((k) => [k, k + 1, k + 2])
    .find((three) => three.every((k) => record.puzzle[k] !== '1') && three.some((k) => record.puzzle[k] === '.'));
  assert.ok(window, 'no three cells of a row can all take 0');
  await button(page, 'Save point').click();
  for (const k of window) if (record.puzzle[k] === '.') await cells(page).nth(k).click();  // 0
  assert.match(await status(page).textContent(), /^(Row|Column) \d+ holds (three 0s in a row|more than half)/);
  const broken = await page.locator('td.broken').evaluateAll((all) => all.map((td) => Number(td.dataset.k)));
  for (const k of window) assert.ok(broken.includes(k), `cell ${k} is not marked as breaking a rule`);
  await button(page, 'Back to save point').click();
  assert.equal(await page.locator('td.broken').count(), 0);
  assert.equal(await status(page).textContent(), '');

  // Progress survives a reload: digits, their labels, and the time.
  await cells(page).nth(empties[1]).click();
  const before = await boardOf(page);
  await page.reload();
  await cells(page).first().waitFor();
  assert.equal(await boardOf(page), before);
  assert.equal(await button(page, 'Undo').isEnabled(), true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('with the keyboard alone: a puzzle finished, and a wrong paste told in one message', async () => {
  const page = await open(`file://${web}/index.html`);
  await newPuzzle(page, 6, 'beginner');
  const { record } = await stored(page);
  // Tab to the grid, then arrows and digits, row by row.
  for (let presses = 0; !(await page.evaluate(() => document.activeElement.getAttribute('role') === 'gridcell')); ++presses) {
    assert.ok(presses < 40, 'Tab never reached the board');
    await page.keyboard.press('Tab');
  }
  for (let k = 0; k < 36; ++k) {
    if (k > 0) await page.keyboard.press(k % 6 === 0 ? 'ArrowDown' : 'ArrowRight');
    if (k % 6 === 0 && k > 0) for (let c = 0; c < 5; ++c) await page.keyboard.press('ArrowLeft');
    if (record.puzzle[k] === '.') await page.keyboard.press(record.solution[k]);
  }
  assert.equal(await status(page).textContent(), 'Solved');
  assert.equal(await boardOf(page), record.solution);

  // Enter a puzzle from elsewhere: nonsense gets one clear message; an
  // Unruly game ID plays.
  await button(page, 'Enter a puzzle').click();
  await page.keyboard.type('10x10u:nonsense');
  await button(page, 'Play').click();
  const alert = page.getByRole('alert');
  assert.match(await alert.textContent(), /^That is not a puzzle: .+\.$/);
  await page.getByLabel(/Paste a puzzle/).fill('6x6u:ADDBDHDcg');
  await button(page, 'Play').click();
  assert.equal(await cells(page).count(), 36);
  assert.equal(await page.locator('#paste').isHidden(), true);
  assert.match(await page.locator('#title').textContent(), /^Entered: 6×6/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the puzzle of the day: the same for two players, named by the date', async () => {
  const boards = [];
  for (let player = 0; player < 2; ++player) {
    const page = await open(`file://${web}/index.html`);
    await page.getByLabel('Side').selectOption('8');
    await button(page, 'Puzzle of the day').click();
    await page.waitForFunction(() => document.querySelectorAll('[role=gridcell]').length === 64);
    const today = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    assert.equal(await page.locator('#title').textContent(), `Puzzle of the day ${today}: 8×8, medium`);
    boards.push(await boardOf(page));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
  assert.equal(boards[0], boards[1]);
});

test('a catalogue site: its index opens each puzzle, played with hints, ticked once solved', async () => {
  const catalogue = join(mkdtempSync(join(tmpdir(), 'zerone-site-')), 'Winter puzzles.jsonl');
  const made = (side, grade, count) =>
    execFileSync(maker, ['make', '--json', '--side', String(side), '--grade', grade, '--count', String(count), '--seed', '5']);
  writeFileSync(catalogue, Buffer.concat([made(6, 'easy', 2), made(10, 'hard', 2)]));
  const site = join(catalogue, '..', 'site');
  execFileSync(maker, ['site', catalogue, '--out', site]);

  const index = await (await browser.newContext()).newPage();
  index.errors = [];
  index.on('pageerror', (error) => index.errors.push(error.message));
  await index.goto(`file://${site}/index.html`);
  assert.equal(await index.getByRole('heading', { level: 1 }).textContent(), 'Winter puzzles');
  assert.deepEqual(await index.getByRole('heading', { level: 2 }).allTextContents(), ['6×6', '10×10']);
  assert.deepEqual(await index.getByRole('link').allTextContents(), ['Puzzle 1', 'Puzzle 2', 'Puzzle 3', 'Puzzle 4']);
  await index.getByRole('link', { name: 'Puzzle 3' }).click();
  await index.getByRole('gridcell').first().waitFor();
  assert.equal(await index.getByRole('gridcell').count(), 100);
  assert.match(await index.locator('#title').textContent(), /^Winter puzzles, puzzle 3: 10×10, hard$/);
  await solveByHints(index);
  await index.getByRole('link', { name: 'All puzzles' }).click();
  await index.getByRole('link', { name: 'Puzzle 3, solved' }).waitFor();
  assert.deepEqual(index.errors, []);
  await index.context().close();
});

test('screenshots at a phone size and a desktop size', async () => {
  for (const [name, viewport, side] of [['phone', { width: 390, height: 844 }, 12], ['desktop', { width: 1280, height: 900 }, 14]]) {
    const context = await browser.newContext({ viewport, hasTouch: name === 'phone', isMobile: name === 'phone' });
    const page = await open(`file://${web}/index.html`, { context });
    await newPuzzle(page, side, 'medium');
    for (let n = 0; n < 6; ++n) await button(page, 'Hint').click();
    // The whole board fits the screen's width, tapped or clicked.
    const box = await page.locator('#board').boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, `the board spills over at ${name} size`);
    if (name === 'phone') await cells(page).last().tap();
    await page.screenshot({ path: join(artefacts, `player-${name}.png`), fullPage: true });
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});
