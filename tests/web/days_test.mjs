// Days, streaks and addresses as a daily player relies on them: the local
// date, a streak only for dailies solved on their day (classic and Tango
// apart), the best kept, and any address read into a puzzle or one fault.
// Usage: node days_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

// The player's scripts in a realm of their own, over a storage in memory.
function player() {
  const store = new Map();
  const localStorage = {
    getItem: (name) => (store.has(name) ? store.get(name) : null),
    setItem: (name, value) => store.set(name, String(value)),
    removeItem: (name) => store.delete(name),
    key: (i) => [...store.keys()][i] ?? null,
    get length() { return store.size; },
  };
  const realm = { window: {}, localStorage, URLSearchParams };
  vm.createContext(realm);
  for (const file of ['days.js', 'address.js', 'saved.js'])
    vm.runInContext(readFileSync(new URL(`../../web/player/${file}`, import.meta.url), 'utf8'), realm);
  return { P: realm.window.ZeronePlayer, store };
}
const plain = (value) => JSON.parse(JSON.stringify(value));

test('dates: impossible ones refused, shifts across months and years', () => {
  const { P } = player();
  for (const bad of ['2027-02-30', '2027-13-01', '2027-00-10', '2027-1-5', 'today', '', undefined]) assert.equal(P.dateOf(bad), null, bad);
  assert.equal(P.isoDate(P.dateOf('2028-02-29')), '2028-02-29');
  assert.equal(P.shifted('2027-01-01', -1), '2026-12-31');
  assert.equal(P.shifted('2028-02-28', 1), '2028-02-29');
  // The same day's puzzle as before days had their own file: the seed and the weekday's size.
  assert.deepEqual(plain(P.dailyPuzzle('2027-01-04')), { side: 8, level: 2, seed: 20270104, daily: '2027-01-04' });
  assert.equal(P.dailyTango('2027-01-04').seed, 2 ** 40 + 20270104);
});

test('streaks: solved on the day, classic and Tango apart, late solves and help kept out', () => {
  const { P } = player();
  const saved = new P.Saved();
  const daily = (date, kind = 'daily') => (kind === 'tango'
    ? { kind, daily: date, side: 6, width: 6, height: 6, rules: 'tango', level: 1, key: `t=${date}` }
    : { kind, daily: date, side: 8, level: 2, key: `d=${date}` });
  for (const date of ['2027-01-01', '2027-01-02', '2027-01-03'])
    saved.recordSolve(daily(date), { seconds: 100, today: date });
  saved.recordSolve(daily('2026-12-20'), { seconds: 90, today: '2026-12-20' });
  saved.recordSolve(daily('2026-12-21'), { seconds: 90, today: '2026-12-21' });
  saved.recordSolve(daily('2026-12-31'), { seconds: 90, today: '2027-01-03' });  // the archive: done, no streak
  saved.recordSolve(daily('2027-01-04', 'tango'), { seconds: 60, today: '2027-01-04' });
  // Today's classic still open: the run up to yesterday stands.
  assert.deepEqual(plain(saved.streaks('classic', '2027-01-04')), { current: 3, best: 3 });
  assert.deepEqual(plain(saved.streaks('tango', '2027-01-04')), { current: 1, best: 1 });
  // A day missed breaks it; the best stays.
  assert.deepEqual(plain(saved.streaks('classic', '2027-01-05')), { current: 0, best: 3 });
  assert.equal(saved.dailySolve('classic', '2026-12-31').onDay, false);
  // Help: solved and marked so, its time no best.
  saved.recordSolve(daily('2027-01-04'), { seconds: 30, assisted: true, today: '2027-01-04' });
  assert.deepEqual(plain(saved.dailySolve('classic', '2027-01-04')), { seconds: 30, assisted: true, onDay: true });
  assert.deepEqual(plain(saved.stats().times['8 2']), [100, 100, 100, 90, 90, 90]);
  // The first solve of a daily stays its record.
  saved.recordSolve(daily('2027-01-04'), { seconds: 10, today: '2027-01-04' });
  assert.equal(saved.dailySolve('classic', '2027-01-04').seconds, 30);
});

test('days an earlier player kept as a list count as classic dailies', () => {
  const { P, store } = player();
  store.set('zerone.stats', JSON.stringify({ times: { '8 2': [50] }, days: ['2027-01-02', '2027-01-03'] }));
  const saved = new P.Saved();
  assert.deepEqual(plain(saved.streaks('classic', '2027-01-03')), { current: 2, best: 2 });
  assert.deepEqual(plain(saved.streaks('tango', '2027-01-03')), { current: 0, best: 0 });
});

test('addresses: every one read into a puzzle or one fault, never an exception', () => {
  const { P } = player();
  const today = '2027-01-04';
  const cases = [
    ['#s=10&g=3&n=7', { made: { side: 10, level: 3, seed: 7 } }],
    ['#s=6&g=2&n=7&r=tango&by=222', { made: { side: 6, level: 2, seed: 7, rules: 'tango' }, by: 222 }],
    ['#d=2027-01-04', { daily: '2027-01-04' }],
    ['#t=2026-11-30&by=x', { tango: '2026-11-30' }],
    ['#b=1.0...........10', { givens: '1.0...........10' }],
    ['#b=tango:6x6:1+0', { givens: 'tango:6x6:1+0' }],
    ['#7', { number: 7 }],
    ['#', null],
    ['#%', { fault: { key: 'linkUnreadable', values: {} } }],
    ['#b=%E0%A4%A', { fault: { key: 'linkUnreadable', values: {} } }],
    ['#d=2027-02-30', { fault: { key: 'linkNotDate', values: { text: '2027-02-30' } } }],
    ['#d=2027-01-05', { fault: { key: 'linkNotYet', values: { date: '2027-01-05' } } }],
    ['#t=2099-01-01', { fault: { key: 'linkNotYet', values: { date: '2099-01-01' } } }],
    ['#s=7&g=3&n=1', { fault: { key: 'linkSide', values: {} } }],
    ['#s=64&g=3&n=1', { fault: { key: 'linkSide', values: {} } }],
    ['#s=10&g=9&n=1', { fault: { key: 'linkGrade', values: {} } }],
    ['#s=10&g=3&n=-1', { fault: { key: 'linkSeed', values: {} } }],
    ['#s=10&g=3&n=1&r=sudoku', { fault: { key: 'linkRules', values: { text: 'sudoku' } } }],
    ['#hello', { fault: { key: 'linkNothing', values: {} } }],
  ];
  for (const [hash, named] of cases) assert.deepEqual(plain(P.parseAddress(hash, today)), named, hash);
});
