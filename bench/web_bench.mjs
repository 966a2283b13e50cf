// The library in WebAssembly, timed in headless Chromium, in the player's
// own page: how soon the first puzzle is playable; new puzzles of a side
// and grade; hints on a puzzle played to the end; and a batch made and
// graded as zerone-maker does on one thread (bench/web_table.sh runs that
// beside it and prints the ratios).
// Usage: node bench/web_bench.mjs BUILD_WEB_DIR SIDE BATCH (JSON on standard output)
import { createRequire } from 'node:module';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const [web, sideText, batchText] = process.argv.slice(2);
const [side, batch] = [Number(sideText), Number(batchText)];
const root = process.getuid?.() === 0;

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: root ? ['--no-sandbox'] : [] });
const figures = { firstPuzzleMs: [] };
for (let run = 0; run < 5; ++run) {
  const page = await (await browser.newContext()).newPage();
  const started = Date.now();
  await page.goto(`file://${web}/index.html`);
  await page.getByRole('gridcell').first().waitFor();
  figures.firstPuzzleMs.push(Date.now() - started);
  if (run < 4) {
    await page.context().close();
    continue;
  }
  Object.assign(figures, await page.evaluate(async ([side, batch]) => {
    const zerone = await createZerone();
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const timed = (work) => {
      const start = performance.now();
      const result = work();
      return [performance.now() - start, result];
    };
    const makeMs = (side, grade, count) =>
      Array.from({ length: count }, (_, index) => timed(() => zerone.newPuzzle({ side, grade, seed: 1, index }))[0]);
    const results = {};
    for (const [side, grade, count] of [[10, 'hard', 41], [20, 'hard', 11]]) {
      const times = makeMs(side, grade, count);
      results[`new${side}${grade}Ms`] = { median: median(times), max: Math.max(...times) };
    }
    // Hints one after another on a 20x20 hard puzzle, each filled in.
    const puzzle = zerone.newPuzzle({ side: 20, grade: 'hard', seed: 2 }).puzzle;
    let board = puzzle;
    const hintTimes = [];
    for (;;) {
      const [ms, hint] = timed(() => zerone.hint(puzzle, board));
      hintTimes.push(ms);
      if (hint.kind !== 'step') break;
      const k = hint.cell[0] * 20 + hint.cell[1];
      board = board.slice(0, k) + hint.digit + board.slice(k + 1);
    }
    results.hint20Ms = { median: median(hintTimes), max: Math.max(...hintTimes), hints: hintTimes.length };
    // The batch zerone-maker makes and grades beside this.
    const [makeTotal, made] = timed(() =>
      Array.from({ length: batch }, (_, index) => zerone.newPuzzle({ side, grade: 'hard', seed: 1, index })));
    const [gradeTotal] = timed(() => made.forEach((entry) => zerone.grade(entry.puzzle)));
    results.batchMakeS = makeTotal / 1000;
    results.batchGradeS = gradeTotal / 1000;
    results.batchPuzzles = made.map((entry) => entry.puzzle);
    return results;
  }, [side, batch]));
  await page.context().close();
}
await browser.close();
figures.firstPuzzleMs = figures.firstPuzzleMs.sort((a, b) => a - b)[2];
console.log(JSON.stringify(figures));
