// A game as the browser keeps it: small, whole again when read back, and
// read from what earlier players kept.
// Usage: node game_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const page = { window: {} };
vm.runInNewContext(readFileSync(new URL('../../web/player/game.js', import.meta.url), 'utf8'), page);
const { Game } = page.window.ZeronePlayer;
// Values of the page's own realm, as plain ones of this one.
const plain = (value) => JSON.parse(JSON.stringify(value));

// A 20x20 game of `moves` moves, each setting a cell, and a few undone.
function played(moves) {
  const game = new Game({ puzzle: '.'.repeat(400), solution: '01'.repeat(200), side: 20, level: 5, kind: 'new', key: 's=20' });
  for (let k = 0; k < moves; ++k) game.set((k * 7) % 400, String(k % 2));
  game.save();
  game.replace('1'.repeat(400));  // one move of many cells
  game.undo();
  game.undo();
  return game;
}

test('a game in progress keeps a compact history, whole again when read back', () => {
  const game = played(600);
  const kept = JSON.stringify(game);
  assert.ok(kept.length < 12000, `${kept.length} characters`);  // whole boards would take 240,000
  const back = Game.fromJSON(JSON.parse(kept));
  assert.deepEqual(plain([back.board, back.past, back.future, back.savePoints]),
                   plain([game.board, game.past, game.future, game.savePoints]));
  assert.ok(back.redo() && back.redo() && back.board === '1'.repeat(400));
  assert.ok(back.undo() && back.undo() && back.board === game.board);
});

test('a solved game keeps its record and final board, no history', () => {
  const game = played(50);
  game.solved = true;
  const kept = JSON.parse(JSON.stringify(game));
  assert.deepEqual(plain(Object.keys(kept).sort()), ['board', 'elapsed', 'hints', 'mistakes', 'record', 'solved']);
  assert.ok(JSON.stringify(kept).length < 1400);
  const back = Game.fromJSON(kept);
  assert.equal(back.board, game.board);
  assert.equal(back.undo(), false);
});

test('games kept as whole boards by earlier players are read; what is broken is left out', () => {
  const record = { puzzle: '1...', solution: '1001', side: 2, level: 1, kind: 'new', key: 'k' };
  const old = Game.fromJSON({ record, board: '10..', past: ['1...'], future: [], savePoints: [], elapsed: 3, solved: false });
  assert.deepEqual(plain(old.past), ['1...']);
  assert.deepEqual([old.undo(), old.board], [true, '1...']);
  const broken = Game.fromJSON({ record, board: '10..', moves: ['1=.', '9=1', 'x'], undone: [], elapsed: 0 });
  assert.deepEqual(plain(broken.past), []);  // the latest change names no cell: nothing before it is trusted
  assert.equal(Game.fromJSON({ record, board: '10' }), null);
});
