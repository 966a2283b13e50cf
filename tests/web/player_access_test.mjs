// The player for keyboards and screen readers: the menu holds the focus
// while open and gives it back, and an automated WCAG 2.2 AA check
// (axe-core) finds nothing on today's page, a game with a hint, the menu
// and a result, in both themes, at a phone's size and a desktop's.
// Usage: node player_access_test.mjs BUILD_WEB_DIR
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { button, desktop, env, open, phone, solveByHand } from './browser.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function violations(page) {
  await page.addScriptTag({ path: axePath });
  const found = await page.evaluate(async () => (await window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
  })).violations.map((v) => `${v.id}: ${v.help} (${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')})`));
  return found;
}

test('the menu keeps the focus while open; Escape closes it and gives the focus back; h asks for a hint', async () => {
  const page = await open(`${env.origin}/index.html#s=8&g=2&n=4`, { returning: true });
  await button(page, 'Menu').focus();
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'new');
  for (let n = 0; n < 40; ++n) {
    await page.keyboard.press('Tab');
    assert.ok(await page.evaluate(() => document.getElementById('panel').contains(document.activeElement)),
      `Tab ${n + 1} left the menu`);
  }
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('panel').open);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'menu');
  await page.getByRole('gridcell').first().focus();
  await page.keyboard.press('h');
  assert.match(await page.locator('#explain').textContent(), /^[A-Z][a-z]+.*: .*Press Hint again/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('no WCAG 2.2 AA violation: today, a hint, the menu, a result; light and dark; phone and desktop', async () => {
  for (const [size, options] of [['phone', phone], ['desktop', desktop]]) {
    for (const scheme of ['light', 'dark']) {
      const context = await env.browser.newContext({ ...options, colorScheme: scheme });
      const where = `${size}, ${scheme}`;
      const page = await open(`${env.origin}/index.html`, { context, returning: true });
      assert.deepEqual(await violations(page), [], `today's page, ${where}`);
      await page.goto(`${env.origin}/index.html#t=2027-01-04`);
      await button(page, 'Hint').click();
      assert.deepEqual(await violations(page), [], `a Tango with a hint, ${where}`);
      await button(page, 'Menu').click();
      assert.deepEqual(await violations(page), [], `the menu, ${where}`);
      await button(page, 'Close').click();
      await page.goto(`${env.origin}/index.html#s=6&g=1&n=2`);
      await solveByHand(page);
      await page.locator('#result').waitFor();
      assert.deepEqual(await violations(page), [], `a result, ${where}`);
      assert.deepEqual(page.errors, []);
      await context.close();
    }
  }
});
