// The library in WebAssembly answers as the native one does: for each board
// of boards.txt, grade (with steps), hint and make give zerone-maker's very
// JSON lines, and check and solve agree with them.
// Usage: node module_test.mjs BUILD_WEB_DIR ZERONE_MAKER
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const [web, maker] = process.argv.slice(2);
const { default: createZerone } = await import(`${web}/module/zerone.mjs`);
const zerone = await createZerone({ wasmBinary: readFileSync(`${web}/module/zerone.wasm`) });
const native = (...args) => JSON.parse(execFileSync(maker, args, { encoding: 'utf8' }));

const lines = readFileSync(new URL('boards.txt', import.meta.url), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split(' '));

test('grade, check and solve', () => {
  for (const [board] of lines.filter((fields) => fields.length === 1)) {
    const graded = native('grade', '--json', '--steps', board);
    assert.deepEqual(zerone.grade(board, { steps: true }), graded, board);
    const checked = zerone.check(board);
    assert.equal(checked.broken.length > 0, graded.broken !== undefined, board);
    if (graded.broken) assert.equal(checked.broken[0].rule, graded.broken.rule, board);
    const solved = zerone.solve(board);
    assert.equal(solved.solutions, graded.solutions, board);
    if (solved.solutions > 0) {
      assert.deepEqual(zerone.check(solved.solution).broken, [], board);
      assert.ok([...graded.board].every((c, k) => c === '.' || c === solved.solution[k]), board);
    }
  }
});

test('hint', () => {
  for (const [puzzle, board] of lines.filter((fields) => fields.length === 2))
    assert.deepEqual(zerone.hint(puzzle, board), native('hint', '--json', '--puzzle', puzzle, '--board', board), board);
});

test('a step\'s words speak of the line the step names, in every language', () => {
  const page = { window: {}, document: { documentElement: {} } };
  vm.runInNewContext(readFileSync(new URL('../../web/player/words.js', import.meta.url), 'utf8'), page);
  const [puzzle, board] = lines.find((fields) => fields.length === 2 && fields[1].startsWith('00110'));
  const hint = zerone.hint(puzzle, board);
  assert.deepEqual([hint.technique, hint.column, hint.repeats], ['distinct', 7, 3]);
  // Lines counted from 1, as people count them.
  const expected = {
    en: 'make column 8 repeat column 4', nl: 'maakt kolom 8 gelijk aan kolom 4',
    fr: 'ferait de colonne 8 la copie de colonne 4', de: 'machte Spalte 8 gleich Spalte 4',
  };
  for (const [language, words] of Object.entries(expected))
    assert.ok(new page.window.ZeronePlayer.Words(language).step(hint).includes(words), language);
});

test('newPuzzle is make', () => {
  for (const [, side, grade, seed] of lines.filter((fields) => fields[0] === 'make')) {
    const batch = execFileSync(maker, ['make', '--json', '--side', side, '--grade', grade, '--seed', seed, '--count', '2'],
      { encoding: 'utf8' }).trim().split('\n').map((line) => JSON.parse(line));
    assert.deepEqual(zerone.newPuzzle({ side: Number(side), grade, seed: Number(seed) }), batch[0]);
    assert.deepEqual(zerone.newPuzzle({ side: Number(side), grade, seed: Number(seed), index: 1 }), batch[1]);
  }
});

test('the other rule sets: made, read, graded, hinted and checked as zerone-maker does', () => {
  for (const [rules, width, height] of [['tango', 6, 6], ['repeat', 8, 6], ['classic', 6, 10]]) {
    const args = ['make', '--json', '--rules', rules, '--width', String(width), '--height', String(height), '--grade', 'easy',
                  '--seed', '4', '--count', '2'];
    const batch = execFileSync(maker, args, { encoding: 'utf8' }).trim().split('\n').map((line) => JSON.parse(line));
    assert.deepEqual(zerone.newPuzzle({ rules, width, height, grade: 'easy', seed: 4, index: 1 }), batch[1]);
    const { board } = batch[0];
    const read = zerone.read(board);
    assert.deepEqual([read.board, read.width, read.height, read.rules, read.cells, read.equal, read.opposite],
                     [board, width, height, rules, batch[0].puzzle, batch[0].equal, batch[0].opposite]);
    assert.deepEqual(zerone.grade(board, { steps: true }), native('grade', '--json', '--steps', board));
    assert.deepEqual(zerone.hint(board, board), native('hint', '--json', '--puzzle', board));
    assert.equal(zerone.solve(board).solution, batch[0].solution);
    assert.deepEqual(zerone.check(board).broken, []);
    // A board in progress keeps the puzzle's rules and signs: its solution, solved.
    const solved = zerone.withCells(board, batch[0].solution);
    assert.deepEqual(zerone.read(solved).equal, batch[0].equal);
    assert.equal(zerone.hint(board, solved).kind, 'solved');
  }
  assert.equal(zerone.withCells('1.0...........10', '1001............'), '1001............');
  assert.throws(() => zerone.withCells('tango:4x4:' + '.'.repeat(16), '1.0'), /has 16 cells, not 3/);
});

test('errors', () => {
  assert.throws(() => zerone.read('10x'), { message: 'bad string length' });
  assert.throws(() => zerone.grade('1.0.x...........'), /invalid char/);
  assert.throws(() => zerone.hint('1.0...........10', '1.0..'), Error);
  assert.throws(() => zerone.newPuzzle({ side: 7, grade: 'easy', seed: 1 }), Error);
  assert.throws(() => zerone.newPuzzle({ side: 6, grade: 'tricky', seed: 1 }), /unknown grade "tricky"/);
  assert.throws(() => zerone.newPuzzle({ side: 6, grade: 'easy', seed: -1 }), /seed -1/);
  assert.equal(zerone.read('1 . 0 .\n. . . .\n. . . .\n. . 1 0\n').board, '1.0...........10');
});
