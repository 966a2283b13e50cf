// The player with the other rule sets, played as a person plays: the
// Tango of the day with its signs, solved by taps; hints that ring the
// signs they read; a sign broken; a rectangle entered; Tango from the
// menu. Screenshots of a Tango at a phone and a desktop size, in sun and
// moon, go to ARTEFACTS.
// Usage: node player_rules_test.mjs BUILD_WEB_DIR ZERONE_MAKER ARTEFACTS
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { button, cells, current, desktop, env, explained, labels, open, phone, status, web } from './browser.mjs';

const maker = process.argv[3];
const artefacts = process.argv[4];
mkdirSync(artefacts, { recursive: true });

// Taps (or, without a touch screen, clicks) a cell until it holds the
// digit: empty, 0, 1, as each press cycles.
async function place(page, k, digit) {
  const touch = page.context()._options?.hasTouch ?? (await page.evaluate(() => navigator.maxTouchPoints > 0));
  for (let n = 0; n < 3 && (await cells(page).nth(k).getAttribute('data-digit')) !== digit; ++n)
    await (touch ? cells(page).nth(k).tap() : cells(page).nth(k).click());
}

test('the Tango of the day: signs on their edges, hints that read them, solved by taps', async () => {
  const context = await env.browser.newContext(phone);
  const page = await open(`file://${web}/index.html#t=2027-01-04`, { context });
  const game = await current(page);
  assert.equal(game.key, 't=2027-01-04');
  assert.equal(game.record.rules, 'tango');
  assert.equal(await cells(page).count(), 36);
  assert.match(await page.locator('#title').textContent(), /^Tango of the day .*: 6×6 Tango \(signs\), /);
  // Every sign of the puzzle drawn once, named in its cell's label.
  const signs = game.record.board.split(':')[3].split('/');
  assert.equal(await page.locator('#board .sign').count(), signs.length);
  const [first] = signs;
  const [, r, c, kind, r2] = first.match(/^(\d+),(\d+)([=x])(\d+),\d+$/);
  const label = (await labels(page))[Number(r) * 6 + Number(c)];
  const words = `${kind === '=' ? 'same as' : 'differs from'} the cell ${r === r2 ? 'to the right' : 'below'}`;
  assert.ok(label.includes(words), `${label} names ${words}`);
  // The drawn sign stands on the edge between its two cells.
  const [sign, left] = await Promise.all([
    page.locator('#board .sign').first().boundingBox(), cells(page).nth(Number(r) * 6 + Number(c)).boundingBox()]);
  if (r === r2) assert.ok(Math.abs(sign.x + sign.width / 2 - (left.x + left.width)) < 2, 'the sign sits on the edge');
  else assert.ok(Math.abs(sign.y + sign.height / 2 - (left.y + left.height)) < 2, 'the sign sits on the edge');

  // Hints until one reads a sign: it rings the sign and says so.
  let ringed = 0;
  for (let n = 0; n < 36 && ringed === 0; ++n) {
    await button(page, 'Hint').click();
    ringed = await page.locator('#board .sign.hint-reason').count();
    if (ringed === 0) await button(page, 'Hint').click();  // fills it in
  }
  assert.ok(ringed > 0, 'a hint rang a sign');
  assert.match(await explained(page), /^Sign.*: .*(sign|signs|joined by =)/);

  await page.screenshot({ path: join(artefacts, 'player-tango-phone.png') });
  const { solution } = game.record;
  for (let k = 0; k < 36; ++k) await place(page, k, solution[k]);
  assert.equal(await status(page).textContent(), 'Solved');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a broken sign, marked and said; sun and moon tiles at a desktop size', async () => {
  const board = JSON.parse(execFileSync(maker, ['make', '--rules', 'tango', '--side', '6', '--grade', 'easy', '--seed', '9',
                                                '--json'], { encoding: 'utf8' })).board;
  const page = await open(`file://${web}/index.html#b=${encodeURIComponent(board)}`, { options: desktop });
  assert.equal((await current(page)).record.rules, 'tango');
  // Two empty cells joined by =, given different digits.
  const puzzle = board.split(':')[2];
  const joined = board.split(':')[3].split('/').map((s) => s.match(/^(\d+),(\d+)([=x])(\d+),(\d+)$/).slice(1))
    .map(([r1, c1, kind, r2, c2]) => ({ a: Number(r1) * 6 + Number(c1), b: Number(r2) * 6 + Number(c2), kind }))
    .find(({ a, b, kind }) => kind === '=' && puzzle[a] === '.' && puzzle[b] === '.');
  assert.ok(joined, 'the puzzle has two empty cells joined by =');
  await place(page, joined.a, '0');
  await place(page, joined.b, '1');
  // Tango shows suns and moons unless told otherwise, and speaks of them.
  assert.match(await status(page).textContent(), /are joined by =, but hold a sun and a moon\.$/);
  assert.equal(await page.locator('td.broken').count(), 2);
  assert.equal(await cells(page).nth(joined.a).textContent(), '☀');
  assert.match((await labels(page))[joined.b], /^row \d, column \d, moon/);
  await page.screenshot({ path: join(artefacts, 'player-tango-desktop.png') });
  await button(page, 'Menu').click();
  await page.getByLabel('Tiles').selectOption('digits');
  await button(page, 'Close').click();
  assert.match(await status(page).textContent(), /are joined by =, but hold 0 and 1\.$/);

  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a rectangle entered as its Unruly ID, and Tango from the menu', async () => {
  const id = execFileSync(maker, ['make', '--rules', 'repeat', '--width', '8', '--height', '6', '--grade', 'easy',
                                  '--seed', '4', '--format', 'unruly'], { encoding: 'utf8' }).trim();
  const page = await open(`file://${web}/index.html#s=6&g=1&n=1`, { options: phone });
  await button(page, 'Menu').click();
  await button(page, 'Enter a puzzle').click();
  await page.locator('#pasted').fill(id);
  await button(page, 'Play').click();
  assert.equal(await cells(page).count(), 48);
  assert.equal(await page.locator('#board tr').first().getByRole('gridcell').count(), 8);
  assert.match(await page.locator('#title').textContent(), /8×6 lines may repeat/);
  // The counts go by each line's length: a row of 8, a column of 6.
  const row = await page.locator('#board td[role=rowheader]').first().getAttribute('aria-label');
  assert.match(row, /^Row 1: \d zeros, \d ones$/);
  await page.keyboard.press('ArrowRight');

  await button(page, 'Menu').click();
  await page.getByLabel('Rules').selectOption('tango');
  await page.getByLabel('Side').selectOption('8');
  await page.getByLabel('Grade').selectOption('2');
  await button(page, 'New').click();
  const game = await current(page);
  assert.equal(game.record.rules, 'tango');
  assert.match(game.key, /^s=8&g=2&n=\d+&r=tango$/);
  assert.ok((await page.locator('#board .sign').count()) > 0);
  // The address opens the same puzzle again.
  const again = await open(`file://${web}/index.html#${game.key}`, { options: phone });
  assert.equal((await current(again)).record.board, game.record.board);
  assert.deepEqual([...page.errors, ...again.errors], []);
  await page.context().close();
  await again.context().close();
});

test('a site of Tango and classic puzzles: sections by size and rules, each played with its signs', async () => {
  const catalogue = join(mkdtempSync(join(tmpdir(), 'zerone-tango-site-')), 'Tango.jsonl');
  const made = (...args) => execFileSync(maker, ['make', '--json', '--grade', 'easy', '--seed', '3', ...args]);
  writeFileSync(catalogue, Buffer.concat([made('--side', '6', '--count', '1'),
                                          made('--rules', 'tango', '--side', '6', '--count', '2')]));
  const site = join(catalogue, '..', 'site');
  execFileSync(maker, ['site', catalogue, '--out', site]);
  const page = await (await env.browser.newContext(desktop)).newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(`file://${site}/index.html`);
  assert.deepEqual(await page.getByRole('heading', { level: 2 }).allTextContents(), ['6×6', '6×6 Tango (signs)']);
  await page.getByRole('link', { name: 'Puzzle 3' }).click();
  await page.getByRole('gridcell').first().waitFor();
  assert.match(await page.locator('#title').textContent(), /^Tango, puzzle 3: 6×6 Tango \(signs\), easy$/);
  assert.ok((await page.locator('#board .sign').count()) > 0);
  // Solved by hints alone, each pressed twice: shown, then filled in.
  for (let n = 0; n < 72 && (await status(page).textContent()) !== 'Solved'; ++n) await button(page, 'Hint').click();
  assert.equal(await status(page).textContent(), 'Solved');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
