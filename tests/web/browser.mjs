// What the player's tests share: Debian's Chromium through playwright-core,
// a web server for the built player, and pages opened as a person opens
// them, in a fresh profile, failing on any console error.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const web = process.argv[2];
const root = process.getuid?.() === 0;  // Chromium's sandbox refuses root
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml',
                 '.webmanifest': 'application/manifest+json' };

export const env = {};
before(async () => {
  env.browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: root ? ['--no-sandbox'] : [] });
  env.server = createServer((request, response) => {
    try {
      const path = join(web, decodeURIComponent(new URL(request.url, 'http://x').pathname));
      const body = readFileSync(path.endsWith('/') ? join(path, 'index.html') : path);
      response.writeHead(200, { 'content-type': kTypes[extname(path)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => env.server.listen(0, '127.0.0.1', resolve));
  env.origin = `http://127.0.0.1:${env.server.address().port}`;
});
after(async () => {
  await env.browser?.close();
  env.server?.close();
});

export const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
export const desktop = { viewport: { width: 1280, height: 900 } };

// A page at `url` in `context` (a fresh one by default), failing the test
// on any console error or uncaught exception; ready once a board or
// today's page is drawn. `returning`: a player who has had the lesson.
export async function open(url, { context, options = desktop, returning = false } = {}) {
  context ??= await env.browser.newContext(options);
  if (returning) await context.addInitScript(() => localStorage.getItem('zerone.settings') ??
    localStorage.setItem('zerone.settings', JSON.stringify({ lessonSeen: true })));
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await ready(page);
  return page;
}

export const ready = (page) => page.waitForFunction(() => !document.body.classList.contains('making') &&
  (document.querySelector('#game:not([hidden]) [role=gridcell]') || !document.getElementById('today').hidden));

// Plays the puzzle on the board to its solution with clicks and keys: a
// click gives 0, the key 1 then makes it a 1.
export async function solveByHand(page) {
  const { record } = await current(page);
  for (let k = 0; k < record.puzzle.length; ++k) {
    if (record.puzzle[k] !== '.') continue;
    await cells(page).nth(k).click();
    if (record.solution[k] === '1') await page.keyboard.press('1');
  }
}

export const cells = (page) => page.getByRole('gridcell');
export const button = (page, name) => page.getByRole('button', { name, exact: true });
export const status = (page) => page.getByRole('status');
export const explained = (page) => page.locator('#explain').textContent();
export const labels = (page) => cells(page).evaluateAll((all) => all.map((cell) => cell.getAttribute('aria-label')));
export const current = (page) => page.evaluate(() => {
  const key = JSON.parse(localStorage.getItem('zerone.current'));
  return { key, ...JSON.parse(localStorage.getItem(`zerone.games.${key}`)) };
});

// The board as the cells' labels tell it, in the string form.
export async function boardOf(page) {
  return (await labels(page)).map((label) => label.split(', ')[2]).map((s) => (s === 'empty' ? '.' : s)).join('');
}

export async function menu(page, name) {
  await button(page, 'Menu').click();
  await button(page, name).click();
}

// A new puzzle of a side and grade, chosen in the menu.
export async function newPuzzle(page, side, grade) {
  await button(page, 'Menu').click();
  await page.getByLabel('Side').selectOption(String(side));
  await page.getByLabel('Grade').selectOption({ label: grade });
  await button(page, 'New').click();
  await page.waitForFunction((n) => document.querySelectorAll('[role=gridcell]').length === n * n, side);
}

// Hint until the page says Solved: each hint shows its step, the next fills it.
export async function solveByHints(page) {
  for (let presses = 0; (await status(page).textContent()) !== 'Solved'; ++presses) {
    if (presses >= 2000) throw new Error('hints never finished the puzzle');
    await button(page, 'Hint').click();
  }
}
