// The web player in a real browser (Debian's Chromium, headless), played as
// a person plays: by mouse, touch and keys (the DevTools protocol's input
// events), reading what the page shows and what it tells screen readers.
// Usage: node player_test.mjs BUILD_WEB_DIR ZERONE_MAKER ARTEFACTS
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { boardOf, button, cells, current, desktop, env, explained, labels, menu, newPuzzle, open, phone,
         solveByHand, solveByHints, status, web } from './browser.mjs';

const maker = process.argv[3];

test('a first visit: the lesson first, then a 6x6 easy puzzle solved by hints: locked, assisted, next', async () => {
  for (const url of [`file://${web}/index.html`, `${env.origin}/index.html`]) {
    const page = await open(url);
    assert.equal(await page.locator('#lesson-step').textContent(), 'Lesson 1 of 6');
    assert.equal(await explained(page), '', 'no welcome line under the lesson');
    await button(page, 'Skip the lesson').click();
    await page.waitForFunction(() => document.querySelector('#title').textContent === 'New: 6×6, easy');
    assert.equal(await cells(page).count(), 36);
    const first = await labels(page);
    assert.ok(first.some((label) => /^row \d+, column \d+, [01], given$/.test(label)), first.join('\n'));
    assert.ok(first.some((label) => /^row \d+, column \d+, empty$/.test(label)));

    await page.keyboard.press('h');  // the Hint key
    assert.match(await explained(page), /^(Pair|Sandwich|Half|Count|Line|Distinct|Trial): .*row \d+, column \d+/);
    const target = (await labels(page)).find((label) => label.endsWith(', hint'));
    assert.ok(target, 'the cell to fill says so to screen readers');
    assert.ok((await labels(page)).some((label) => label.endsWith(', reason')));
    await solveByHints(page);
    assert.ok(!(await boardOf(page)).includes('.'));
    // The result: time, hints, mistakes; solved with help, so no best time.
    const card = (await page.locator('#result p').allTextContents()).join('\n');
    assert.match(card, /^Solved in \d+:\d\d\.\n\d+ hints · no mistakes\nSolved with help: no best time\.$/);
    for (const name of ['Hint', 'Check', 'Undo', 'Redo']) assert.equal(await button(page, name).isVisible(), false, name);
    assert.equal(await page.locator('#hint').isDisabled(), true);
    const time = await page.locator('#timer').textContent();
    await page.waitForTimeout(1200);
    assert.equal(await page.locator('#timer').textContent(), time, 'the timer stops once solved');
    // Locked: a click changes nothing; the next puzzle is offered, of the same rules, side and grade.
    const solved = await boardOf(page);
    const free = (await current(page)).record.puzzle.indexOf('.');
    await cells(page).nth(free).click();
    assert.equal(await boardOf(page), solved);
    await button(page, 'Next puzzle').click();
    await page.waitForFunction(() => !document.body.classList.contains('solved'));
    assert.notEqual(await boardOf(page), solved);
    assert.equal(await page.locator('#title').textContent(), 'New: 6×6, easy');
    const stats = await page.evaluate(() => JSON.parse(localStorage.getItem('zerone.stats')));
    assert.deepEqual(stats.times, {}, 'an assisted solve is no best time');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('by touch alone: a 6x6 puzzle solved with taps, long presses placing 1 first', async () => {
  const page = await open(`file://${web}/index.html#s=6&g=1&n=11`, { options: phone });
  const { record } = await current(page);
  for (let k = 0; k < 36; ++k) {
    if (record.puzzle[k] !== '.') continue;
    const cell = cells(page).nth(k);
    if (record.solution[k] === '0') await cell.tap();
    else if (k % 2) {
      await cell.tap();
      await cell.tap();
    } else {  // a long press: 1 at once
      const box = await cell.boundingBox();
      const cdp = await page.context().newCDPSession(page);
      const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      // The finger rests until the 1 shows, however busy the machine.
      await page.waitForFunction((cell) => document.querySelectorAll('[role=gridcell]')[cell].textContent === '1', k);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
    }
  }
  assert.equal(await boardOf(page), record.solution);
  assert.equal(await status(page).textContent(), 'Solved');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('rule breaks as they happen, mistakes by check, undo and redo, save points, reload', async () => {
  const page = await open(`file://${web}/index.html#s=8&g=2&n=3`);
  const { record } = await current(page);
  const empties = [...record.puzzle].flatMap((c, k) => (c === '.' ? [k] : []));

  // A wrong digit: Check marks it, and only it, and says so in its label,
  // its digit still readable.
  const wrong = empties[0], wrongDigit = record.solution[wrong] === '0' ? '1' : '0';
  const clicks = Number(wrongDigit) + 1;  // empty, 0, 1
  for (let n = 0; n < clicks; ++n) await cells(page).nth(wrong).click();
  await button(page, 'Check').click();
  assert.deepEqual(await page.locator('td.mistake').evaluateAll((all) => all.map((td) => Number(td.dataset.k))), [wrong]);
  assert.equal(await explained(page), '1 digit differs from the solution: marked.');
  assert.match((await labels(page))[wrong], new RegExp(`, ${wrongDigit}, mistake$`));
  assert.equal(await cells(page).nth(wrong).textContent(), wrongDigit);

  for (let n = 0; n < clicks; ++n) await button(page, 'Undo').click();
  assert.equal((await boardOf(page))[wrong], '.');
  assert.equal(await button(page, 'Undo').isDisabled(), true);
  await page.keyboard.press('Control+y');
  if (clicks === 2) await page.keyboard.press('r');
  assert.equal((await boardOf(page))[wrong], wrongDigit);
  await page.keyboard.press('u');
  if (clicks === 2) await page.keyboard.press('Control+z');
  assert.equal((await boardOf(page))[wrong], '.');

  // Three equal digits in a row: broken the moment the third goes in; the
  // message never moves the controls.
  const side = 8;
  const three = [...Array(side * (side - 2)).keys()]
    .map((n) => Math.floor(n / (side - 2)) * side + (n % (side - 2)))
    .map((k) => [k, k + 1, k + 2])
    .find((run) => run.every((k) => record.puzzle[k] !== '1') && run.some((k) => record.puzzle[k] === '.'));
  const undoBefore = await button(page, 'Undo').boundingBox();
  await page.getByText('More', { exact: true }).click();
  await button(page, 'Save point').click();
  for (const k of three) if (record.puzzle[k] === '.') await cells(page).nth(k).click();  // 0
  assert.match(await status(page).textContent(), /^(Row|Column) \d+ holds (three 0s in a row|more than half)/);
  assert.deepEqual(await button(page, 'Undo').boundingBox(), undoBefore);
  const broken = await page.locator('td.broken').evaluateAll((all) => all.map((td) => Number(td.dataset.k)));
  for (const k of three) assert.ok(broken.includes(k), `cell ${k} is not marked as breaking a rule`);
  await button(page, 'Back to save point').click();
  assert.equal(await page.locator('td.broken').count(), 0);
  assert.equal(await status(page).textContent(), '');

  // Progress survives a reload.
  await cells(page).nth(empties[1]).click();
  const before = await boardOf(page);
  await page.reload();
  await cells(page).first().waitFor();
  assert.equal(await boardOf(page), before);
  assert.equal(await button(page, 'Undo').isEnabled(), true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('no game is lost: New, another puzzle, a reload and the link all keep it', async () => {
  const page = await open(`file://${web}/index.html#s=10&g=3&n=5`);
  const first = await current(page);
  const empty = first.record.puzzle.indexOf('.');
  await cells(page).nth(empty).click();
  const played = await boardOf(page);
  await newPuzzle(page, 6, 'easy');
  assert.equal(await cells(page).count(), 36);
  // The first game waits in the menu's list, whole; the choices start
  // from the puzzle on the board.
  await button(page, 'Menu').click();
  assert.equal(await page.getByLabel('Side').inputValue(), '6');
  const resume = page.getByRole('button', { name: /^Resume: New: 10×10, medium/ });
  await resume.click();
  assert.equal(await boardOf(page), played);
  // Through a reload and the puzzle's own link.
  await page.reload();
  await cells(page).first().waitFor();
  assert.equal(await boardOf(page), played);
  await page.goto(`file://${web}/index.html#s=6&g=1&n=2`);
  await cells(page).first().waitFor();
  await page.goto(`file://${web}/index.html#${first.key}`);
  await page.waitForFunction(() => document.querySelectorAll('[role=gridcell]').length === 100);
  assert.equal(await boardOf(page), played);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the timer counts play alone: not under the menu', async () => {
  const context = await env.browser.newContext(desktop);
  const page = await context.newPage();
  await page.clock.install();
  await page.goto(`file://${web}/index.html#s=6&g=1&n=4`);
  await cells(page).first().waitFor();
  await page.clock.runFor(3000);
  assert.equal(await page.locator('#timer').textContent(), '0:03');
  await button(page, 'Menu').click();
  await page.clock.runFor(10000);
  await button(page, 'Close').click();
  assert.equal(await page.locator('#timer').textContent(), '0:03');
  await page.clock.runFor(2000);
  assert.equal(await page.locator('#timer').textContent(), '0:05');
  await context.close();
});

test('a browser that refuses to store: the player says so and play goes on', async () => {
  const context = await env.browser.newContext(desktop);
  await context.addInitScript(() => {
    Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
  const page = await open(`file://${web}/index.html#s=6&g=1&n=3`, { context });
  const notice = page.getByRole('alert');
  await notice.waitFor();
  assert.match(await notice.textContent(), /keeps nothing/);
  const empty = (await boardOf(page)).indexOf('.');
  await cells(page).nth(empty).click();
  assert.notEqual((await boardOf(page))[empty], '.');
  assert.equal(await page.evaluate(() => localStorage.length), 0);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a game kept by the player before games had addresses is taken over', async () => {
  const made = JSON.parse(execFileSync(maker, ['make', '--json', '--side', '6', '--grade', 'easy', '--seed', '8']));
  const board = made.puzzle.replace('.', made.solution[made.puzzle.indexOf('.')]);
  const context = await env.browser.newContext(desktop);
  await context.addInitScript((old) => {
    if (!localStorage.getItem('zerone.adopted')) {
      localStorage.setItem('zerone.player', JSON.stringify(old));
      localStorage.setItem('zerone.adopted', 'yes');
    }
  }, { record: { ...made, title: 'New: 6×6, easy' }, board, past: [made.puzzle], future: [], savePoints: [], elapsed: 42,
       solved: false });
  const page = await open(`file://${web}/index.html`, { context });
  // No lesson for a player who has played before: today's page, with the game to continue.
  await button(page, 'Continue: New: 6×6, easy').click();
  assert.equal(await boardOf(page), board);
  assert.equal(await page.locator('#timer').textContent(), '0:42');
  assert.equal((await current(page)).key, `s=6&g=${made.level}&n=8`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a solve shared: a line with no cell of the solution and a link with the time to beat', async () => {
  const page = await open(`${env.origin}/index.html#s=6&g=2&n=5`);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.origin });
  const { record } = await current(page);
  await solveByHand(page);
  assert.match((await page.locator('#result p').allTextContents()).join('\n'), /^Solved in \d+:\d\d\.\nno hints · no mistakes$/);
  await button(page, 'Share').click();
  await page.waitForFunction(() => document.querySelector('#share-result').textContent === 'Copied');
  const [line, link] = (await page.evaluate(() => navigator.clipboard.readText())).split('\n');
  assert.match(line, /^zerone · New: 6×6, easy · \d+:\d\d · no hints$/);
  assert.ok(!line.includes(record.solution) && !/[01.]{6}/.test(line), line);
  const seconds = (await current(page)).elapsed;
  assert.equal(link, `${env.origin}/index.html#s=6&g=2&n=5&by=${seconds}`);
  assert.match(await explained(page), /^Copied: zerone · New/);

  // The friend: the same puzzle, the sender's time, and how they compare once solved.
  const friend = await open(link, { returning: true });
  assert.equal((await current(friend)).record.puzzle, record.puzzle);
  const clock = `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  assert.equal(await explained(friend), `Solved by a friend in ${clock}.`);
  await solveByHand(friend);
  assert.match((await friend.locator('#result p').allTextContents()).join('\n'),
    /\n(Your friend was \d+:\d\d faster|You were \d+:\d\d faster than your friend|The same time as your friend)\.$/);
  assert.deepEqual([...page.errors, ...friend.errors], []);
  for (const p of [page, friend]) await p.context().close();
});

test('the puzzle of the day: one for everyone, whatever the side and grade chosen', async () => {
  const boards = [];
  for (const [side, grade] of [[6, 'beginner'], [20, 'expert']]) {
    const page = await open(`file://${web}/index.html`);
    await button(page, 'Menu').click();
    await page.getByLabel('Side').selectOption(String(side));
    await page.getByLabel('Grade').selectOption({ label: grade });
    await button(page, 'Puzzle of the day').click();
    await page.waitForFunction(() => document.querySelector('#title').textContent.startsWith('Puzzle of the day'));
    boards.push(await boardOf(page));
    assert.equal((await current(page)).key, `d=${await page.evaluate(() => {
      const d = new Date(), two = (n) => String(n).padStart(2, '0');
      return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
    })}`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
  assert.equal(boards[0], boards[1]);
});

test('with the keyboard alone: a puzzle finished, and pasted puzzles told in the player\'s terms', async () => {
  const page = await open(`file://${web}/index.html#s=6&g=1&n=4`);
  const { record } = await current(page);
  for (let presses = 0; !(await page.evaluate(() => document.activeElement.getAttribute('role') === 'gridcell')); ++presses) {
    assert.ok(presses < 40, 'Tab never reached the board');
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Home');
  for (let r = 0; r < 6; ++r) await page.keyboard.press('ArrowUp');
  for (let k = 0; k < 36; ++k) {
    if (k > 0) await page.keyboard.press(k % 6 === 0 ? 'ArrowDown' : 'ArrowRight');
    if (k % 6 === 0 && k > 0) await page.keyboard.press('Home');
    if (record.puzzle[k] === '.') await page.keyboard.press(record.solution[k]);
  }
  assert.equal(await status(page).textContent(), 'Solved');
  assert.equal(await boardOf(page), record.solution);

  const paste = async (text, submit = 'Play') => {
    await menu(page, 'Enter a puzzle');
    await page.getByRole('textbox', { name: /Paste a puzzle/ }).fill(text);
    if (submit === 'Play') await button(page, 'Play').click();
    else await page.keyboard.press(submit);
    return (await page.locator('#paste').evaluate((d) => d.open)) ? page.getByRole('alert').textContent() : null;
  };
  assert.equal(await paste('hello world'), 'That is not a puzzle: it holds "h", "e", "l", "o", "w", "r", "d", but a ' +
    'puzzle holds only 0, 1 and . (or -) for an empty cell.');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#paste').evaluate((d) => d.open), false, 'Escape closes');
  assert.equal(await paste('.'.repeat(25)), 'That is not a puzzle: a 5×5 board cannot be played: the side must be even.');
  await page.keyboard.press('Escape');
  assert.equal(await paste('10 ..\n. .. .\n'), 'That is not a puzzle: row 1 has 4 cells, but the grid has 2 rows.');
  await page.keyboard.press('Escape');
  assert.match(await paste('111.............'), /^That puzzle breaks a rule: Row 1 holds three 1s in a row: row 1, column 1; /);
  await page.keyboard.press('Escape');
  await paste('6x6u:ADDBDHDcg', 'Control+Enter');
  await page.waitForFunction(() => document.querySelectorAll('[role=gridcell]').length === 36);
  assert.match(await page.locator('#title').textContent(), /^Entered: 6×6/);
  // Several solutions: Hint still points out a rule broken.
  await paste('1.0...........10', 'Control+Enter');
  await page.waitForFunction(() => document.querySelectorAll('[role=gridcell]').length === 16);
  assert.match(await explained(page), /more than one solution/);
  for (const k of [4, 8, 12]) await cells(page).nth(k).click();  // column 1: 1, 0, 0, 0
  await button(page, 'Hint').click();
  assert.match(await explained(page), /^Column 1 holds three 0s in a row: row 2, column 1; row 3, column 1 and row 4, column 1\.$/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a catalogue site: its index opens each puzzle, ticked once solved; a missing number is named', async () => {
  const catalogue = join(mkdtempSync(join(tmpdir(), 'zerone-site-')), 'Winter puzzles.jsonl');
  const made = (side, grade, count) =>
    execFileSync(maker, ['make', '--json', '--side', String(side), '--grade', grade, '--count', String(count), '--seed', '5']);
  writeFileSync(catalogue, Buffer.concat([made(6, 'easy', 2), made(10, 'hard', 2)]));
  const site = join(catalogue, '..', 'site');
  execFileSync(maker, ['site', catalogue, '--out', site]);

  const index = await (await env.browser.newContext(desktop)).newPage();
  index.errors = [];
  index.on('pageerror', (error) => index.errors.push(error.message));
  await index.goto(`file://${site}/index.html`);
  assert.equal(await index.getByRole('heading', { level: 1 }).textContent(), 'Winter puzzles');
  assert.deepEqual(await index.getByRole('link').allTextContents(), ['Puzzle 1', 'Puzzle 2', 'Puzzle 3', 'Puzzle 4']);
  await index.getByRole('link', { name: 'Puzzle 3' }).click();
  await index.getByRole('gridcell').first().waitFor();
  assert.equal(await index.getByRole('gridcell').count(), 100);
  assert.match(await index.locator('#title').textContent(), /^Winter puzzles, puzzle 3: 10×10, hard$/);
  await solveByHints(index);
  await index.goto(`file://${site}/play.html#99`);
  await index.reload();
  await index.getByRole('gridcell').first().waitFor();
  assert.equal(await explained(index), 'There is no puzzle 99 here; the puzzles are numbered 1 to 4.');
  await index.goto(`file://${site}/index.html`);
  await index.getByRole('link', { name: 'Puzzle 3, solved' }).waitFor();
  assert.deepEqual(index.errors, []);
  await index.context().close();
  // In a German browser, the index speaks German.
  const german = await (await env.browser.newContext({ ...desktop, locale: 'de-DE' })).newPage();
  await german.goto(`file://${site}/index.html`);
  assert.deepEqual(await german.getByRole('link').allTextContents(), ['Rätsel 1', 'Rätsel 2', 'Rätsel 3', 'Rätsel 4']);
  assert.deepEqual(await german.getByRole('heading', { level: 3 }).allTextContents(), ['leicht', 'schwer']);
  await german.context().close();
});

test('the first lesson: the rules, then a step of each first technique, placed by the player', async () => {
  const page = await open(`file://${web}/index.html`);
  assert.equal(await page.locator('#lesson-step').textContent(), 'Lesson 1 of 6');
  await button(page, 'Next').click();
  for (let step = 2; await page.locator('#lesson-box').isVisible(); ++step) {
    assert.ok(step < 10, 'the lesson never ends');
    assert.equal(await page.locator('#lesson-step').textContent(), `Lesson ${step} of 6`);
    const target = await page.locator('td.hint-cell').evaluate((td) => Number(td.dataset.k));
    const text = await page.locator('#lesson-text').textContent();
    const digit = text.match(/takes (\d)|puts (\d)|holds (\d) at/).slice(1).find(Boolean);
    await cells(page).nth(target).click();  // 0
    if (digit === '1') {
      assert.equal(await page.locator('#lesson-text').textContent(), 'Not that one: look at the ringed cells.');
      await cells(page).nth(target).click();  // on to 1
    }
    assert.equal(await page.locator('#lesson-text').textContent(), 'Right!');
    await button(page, 'Next').click();
  }
  await page.waitForFunction(() => document.querySelector('#explain').textContent === 'That is the lesson: now a puzzle of your own.');
  assert.equal(await page.locator('#title').textContent(), 'New: 6×6, easy');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('installable, and offline after the first visit over http', async () => {
  const context = await env.browser.newContext(desktop);
  const page = await open(`${env.origin}/index.html`, { context });
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Installable: Chromium finds no fault in the manifest and the worker
  // (but for the test's own profile, which is a private one).
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  await cdp.detach();
  await page.reload();  // now under the worker, which keeps what it fetches
  await cells(page).first().waitFor();
  await context.setOffline(true);
  await page.reload();
  await cells(page).first().waitFor();
  await button(page, 'Hint').click();
  assert.match(await explained(page), /^(Pair|Sandwich|Half|Count|Line|Distinct|Trial): /);
  assert.deepEqual(page.errors.filter((e) => !/ERR_INTERNET_DISCONNECTED/.test(e)), []);
  await context.close();
});
