// The daily habit in a real browser, the clock moved by the test: today's
// page, done marks, streaks that only a daily solved on its day raises
// (classic and Tango apart), the archive, a daily not yet out; Tango at
// home; and links that cannot break the page, said in the player's language.
// Usage: node player_days_test.mjs BUILD_WEB_DIR
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { button, current, env, open, phone, ready, solveByHand, solveByHints } from './browser.mjs';

const at = (date) => new Date(`${date}T09:30:00`);  // the player's local morning
const streaks = (page) => page.locator('#streaks span').allTextContents();

async function visit(page, date, hash = '') {
  await page.clock.setFixedTime(at(date));
  await page.goto(`${env.origin}/index.html${hash}`);
  await ready(page);
}

test('today first; a streak for each daily solved on its day; the archive marks, never raises', async () => {
  const page = await open(`${env.origin}/index.html`, { returning: true, options: phone });
  await visit(page, '2027-03-01');
  assert.deepEqual(await streaks(page), ['Streak 0 (best 0)', 'Tango 0 (best 0)']);
  assert.equal(await page.locator('#archive li').count(), 60);
  await page.locator('#today-classic').click();
  await ready(page);
  assert.equal((await current(page)).key, 'd=2027-03-01');
  await solveByHand(page);
  assert.match((await page.locator('#result p').allTextContents())[1], /^no hints · no mistakes · 1 day in a row \(best 1\)$/);
  await button(page, 'Today').click();
  assert.match(await page.locator('#today-classic').innerText(), /✓ Solved in \d+:\d\d/);
  assert.deepEqual(await streaks(page), ['Streak 1 (best 1)', 'Tango 0 (best 0)']);

  // The next day: yesterday's run stands while today's is open; a past
  // daily from the archive is marked done and raises nothing; the Tango
  // daily keeps a streak of its own.
  await visit(page, '2027-03-02');
  assert.deepEqual(await streaks(page), ['Streak 1 (best 1)', 'Tango 0 (best 0)']);
  const feb27 = page.locator('#archive li').nth(1).getByRole('button', { name: /^Classic/ });
  await feb27.click();
  await ready(page);
  assert.equal((await current(page)).key, 'd=2027-02-28');
  await solveByHand(page);
  assert.equal((await page.locator('#result p').allTextContents())[2], 'A past day: solved, but no streak.');
  await button(page, 'Today').click();
  assert.match(await feb27.getAttribute('aria-label'), /^Classic ✓: Puzzle of the day February 28, 2027: .*, done, Solved later in/);
  assert.deepEqual(await streaks(page), ['Streak 1 (best 1)', 'Tango 0 (best 0)']);
  await page.locator('#today-tango').click();
  await ready(page);
  await solveByHints(page);
  assert.match((await page.locator('#result p').allTextContents()).join('\n'), /1 day in a row \(best 1\)\nSolved with help: no best time\.$/);
  await button(page, 'Today').click();
  assert.deepEqual(await streaks(page), ['Streak 1 (best 1)', 'Tango 1 (best 1)']);
  assert.match(await page.locator('#today-tango').innerText(), /✓ Solved with help in/);

  // A day missed: the streak starts again, the best stays.
  await visit(page, '2027-03-04');
  assert.deepEqual(await streaks(page), ['Streak 0 (best 1)', 'Tango 0 (best 1)']);
  // A daily of a later date is not out: today's page says so.
  await visit(page, '2027-03-04', '#d=2027-03-05');
  assert.equal(await page.locator('#today-message').textContent(),
    'That link names no puzzle: the puzzle of 2027-03-05 is not out yet: come back that day.');
  assert.equal(await page.locator('#today').isVisible(), true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Tango at home: suns and moons, hints that name them, Next stays in Tango, every symbol 3:1 in both themes', async () => {
  for (const scheme of ['light', 'dark']) {
    const context = await env.browser.newContext({ colorScheme: scheme });
    const page = await open(`${env.origin}/index.html#t=2027-01-02`, { context, returning: true });
    assert.equal(await page.evaluate(() => document.body.classList.contains('tiles-symbols')), true);
    await button(page, 'Hint').click();
    const hint = await page.locator('#explain').textContent();
    assert.match(hint, /takes (a sun|a moon)|puts (a sun|a moon)/);
    assert.doesNotMatch(hint.replace(/row \d+|column \d+/g, ''), /\b[01]\b/, hint);
    // Each symbol against its cell, givens and entries alike.
    const ratios = await page.evaluate(() => {
      const luminance = (colour) => {
        const [r, g, b] = colour.match(/[\d.]+/g).map(Number).map((c) => c / 255)
          .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const paper = getComputedStyle(document.body).backgroundColor;
      const found = [];
      for (const td of document.querySelectorAll('#board td[data-digit="0"], #board td[data-digit="1"]')) {
        const style = getComputedStyle(td), back = style.backgroundColor === 'rgba(0, 0, 0, 0)' ? paper : style.backgroundColor;
        const [a, b] = [luminance(style.color), luminance(back)].sort((x, y) => y - x);
        found.push((a + 0.05) / (b + 0.05));
      }
      return found;
    });
    assert.ok(ratios.length > 0 && Math.min(...ratios) >= 3, `${scheme}: ${Math.min(...ratios)}`);
    await solveByHints(page);
    await button(page, 'Next puzzle').click();
    await ready(page);
    const next = await current(page);
    assert.equal(next.record.rules, 'tango');
    assert.equal(next.record.width, 6);
    assert.match(await page.locator('#title').textContent(), /^New: 6×6 Tango \(signs\), /);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('links that cannot break it: one message in the player\'s language, a usable page, nothing thrown', async () => {
  const context = await env.browser.newContext({ locale: 'fr-FR' });
  const page = await open(`${env.origin}/index.html`, { context, returning: true });
  const cases = [
    ['#%', 'Ce lien ne désigne aucun puzzle\u00a0: l’adresse contient des caractères illisibles.'],
    ['#d=2027-02-30', 'Ce lien ne désigne aucun puzzle\u00a0: «\u00a0 2027-02-30\u00a0» n’est pas une date.'.replace('\u00a0 ', '\u00a0')],
    ['#s=7&g=2&n=1', 'Ce lien ne désigne aucun puzzle\u00a0: le côté doit être pair, de 4 à 20.'],
    ['#s=8&g=2&n=1&r=sudoku', 'Ce lien ne désigne aucun puzzle\u00a0: il n’y a pas de règles «\u00a0sudoku\u00a0»\u00a0: classic, repeat ou tango.'],
    ['#zzz', 'Ce lien ne désigne aucun puzzle\u00a0: il ne désigne ni côté, ni jour, ni chiffres donnés.'],
  ];
  for (const [hash, message] of cases) {
    await page.goto(`${env.origin}/index.html${hash}`);
    await ready(page);
    assert.equal(await page.locator('#today-message').textContent(), message, hash);
    assert.equal(await page.locator('#explain').textContent(), '', `${hash}: said once`);
    await page.locator('#today-tango').click();  // and the page plays on
    await ready(page);
    assert.equal(await page.locator('#game').isVisible(), true);
  }
  // A board that is no puzzle: the reader's words, in French.
  await page.goto(`${env.origin}/index.html#b=10x`);
  await ready(page);
  assert.match(await page.locator('#today-message').textContent(), /^Ce n’est pas un puzzle\u00a0: /);
  assert.deepEqual(page.errors, []);
  await context.close();
});
