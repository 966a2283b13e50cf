// What the player keeps in the browser, and the address of a puzzle.
//
// Each puzzle has a key, which is also its address (the part of the URL
// after '#'): "s=10&g=3&n=12345" for the puzzle a seed makes at a side and
// a level, "d=2027-01-02" for the puzzle of a day, "b=1.0...........10" for
// an entered one (its givens), and a number for a site's puzzle. Every game
// is kept under its key, so that starting another never loses one.
(function (exports) {
  'use strict';

  // Under the namespace ("zerone." for the player, "zerone.site.NAME." for
  // a site's puzzles): games.KEY, a game's progress; current, the key of
  // the game on the board. For every page alike: the solve times by side
  // and level with the days solved, and the settings.
  const kStats = 'zerone.stats';
  const kSettings = 'zerone.settings';
  const kMostGames = 60;    // games in progress kept, the latest
  const kMostSolved = 500;  // solved games kept (a site's ticks), the latest

  function read(name, fallback) {
    try {
      return JSON.parse(localStorage.getItem(name)) ?? fallback;
    } catch {
      return fallback;
    }
  }

  // Whether the browser kept it: private windows and full storage refuse,
  // and play goes on unsaved.
  function write(name, value) {
    try {
      localStorage.setItem(name, JSON.stringify(value));
      return true;
    } catch {
      return false;
    }
  }

  class Saved {
    constructor(namespace = 'zerone.') {
      this.games = `${namespace}games.`;
      this.currentName = `${namespace}current`;
    }

    game(key) { return read(this.games + key, null); }

    // Whether the browser kept the game.
    storeGame(key, game) {
      let fresh = false;
      try {
        fresh = localStorage.getItem(this.games + key) === null;
      } catch {
        // nothing kept
      }
      const kept = write(this.games + key, { ...game.toJSON(), touched: Date.now() }) && write(this.currentName, key);
      if (fresh) this.trim();  // a new game: the time to make room, not at every move
      return kept;
    }

    current() { return read(this.currentName, null); }

    // Games not yet solved, the latest first: [{key, saved}]; none where
    // the browser keeps nothing.
    inProgress() {
      try {
        return this.gamesKept().filter(({ saved }) => !saved.solved)
          .sort((a, b) => (b.saved.touched ?? 0) - (a.saved.touched ?? 0));
      } catch {
        return [];
      }
    }

    gamesKept() {
      const found = [];
      for (let i = 0; i < localStorage.length; ++i) {
        const name = localStorage.key(i);
        if (!name.startsWith(this.games)) continue;
        const key = name.slice(this.games.length);
        const saved = read(name, null);
        if (saved) found.push({ key, saved });
      }
      return found;
    }

    // The oldest go first past kMostGames in progress and kMostSolved solved.
    trim() {
      try {
        const all = this.gamesKept().sort((a, b) => (b.saved.touched ?? 0) - (a.saved.touched ?? 0));
        const over = [...all.filter((g) => !g.saved.solved).slice(kMostGames),
                      ...all.filter((g) => g.saved.solved).slice(kMostSolved)];
        for (const { key } of over) localStorage.removeItem(this.games + key);
      } catch {
        // nothing kept, nothing to trim
      }
    }

    // A solve: its time by side and level, and the day when it was the puzzle of the day.
    recordSolve(record, seconds) {
      const stats = read(kStats, { times: {}, days: [] });
      const name = statsName(record);
      (stats.times[name] ??= []).push(seconds);
      if (record.daily && !stats.days.includes(record.daily)) stats.days.push(record.daily);
      write(kStats, stats);
      return stats;
    }

    stats() { return read(kStats, { times: {}, days: [] }); }

    settings() {
      return { language: null, theme: 'auto', tiles: 'digits', instantMarks: true, counts: true, otherDigit: true,
               lessonSeen: false, ...read(kSettings, {}) };
    }

    storeSettings(settings) { write(kSettings, settings); }

    // A game the player kept before games had addresses (one slot,
    // "zerone.player", or "zerone.player.SITE.N" for a site's), moved under
    // its address, so that an update loses none.
    adoptOld(site) {
      try {
        this.adopt(site);
      } catch {
        // a browser that keeps nothing has nothing to take over
      }
    }

    adopt(site) {
      const old = site ? `zerone.player.${site}.` : 'zerone.player';
      const names = [];
      for (let i = 0; i < localStorage.length; ++i) {
        const name = localStorage.key(i);
        if (site ? name.startsWith(old) : name === old) names.push(name);
      }
      for (const name of names) {
        const kept = read(name, null);
        const record = kept?.record;
        if (typeof record?.puzzle === 'string') {
          const side = Math.round(Math.sqrt(record.puzzle.length));
          let adopted;
          if (site) adopted = { ...record, side, kind: 'site', number: record.key, key: String(record.key) };
          else if (Number.isSafeInteger(record.seed) && record.level)
            adopted = { ...record, side, kind: 'new', key: addressOf.made({ side, level: record.level, seed: record.seed }) };
          else adopted = { ...record, side, kind: 'entered', key: addressOf.givens(record.puzzle) };
          if (!this.game(adopted.key)) {
            write(this.games + adopted.key, { ...kept, record: adopted, touched: Date.now() });
            if (!site) write(this.currentName, adopted.key);
          }
        }
        localStorage.removeItem(name);
      }
    }
  }

  // Days in a row with the puzzle of the day solved, up to today (or up
  // to yesterday while today's is still open).
  // What the statistics file a solve under: "10 3" (side, level) for a
  // classic square board, "8x6 3 repeat" for another.
  function statsName(record) {
    if (!record.rules || record.rules === 'classic' && record.width === record.height) return `${record.side} ${record.level}`;
    return `${record.width}x${record.height} ${record.level} ${record.rules}`;
  }

  function streak(days, today) {
    const solved = new Set(days);
    const date = new Date(today);
    if (!solved.has(isoDate(date))) date.setDate(date.getDate() - 1);
    let count = 0;
    while (solved.has(isoDate(date))) {
      ++count;
      date.setDate(date.getDate() - 1);
    }
    return count;
  }

  function isoDate(date) {
    const two = (n) => String(n).padStart(2, '0');
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
  }

  // The puzzle of a day, the same for everyone whatever they have chosen:
  // small and easy early in the week, larger and harder towards Sunday.
  const kDailyByWeekday = [  // Sunday first, as Date.getDay counts
    { side: 12, level: 5 }, { side: 8, level: 2 }, { side: 8, level: 3 }, { side: 10, level: 3 },
    { side: 10, level: 4 }, { side: 12, level: 4 }, { side: 14, level: 4 },
  ];

  function dailyPuzzle(dateText) {
    const [year, month, day] = dateText.split('-').map(Number);
    const date = new Date(year, month - 1, day);
    return { ...kDailyByWeekday[date.getDay()], seed: year * 10000 + month * 100 + day, daily: dateText };
  }

  // The day's Tango, 6x6 as LinkedIn's: beginner on Monday to hard on the
  // weekend, its seed apart from the classic puzzle's of the same day.
  const kTangoByWeekday = [4, 1, 2, 2, 3, 3, 4];

  function dailyTango(dateText) {
    const [year, month, day] = dateText.split('-').map(Number);
    const date = new Date(year, month - 1, day);
    return { side: 6, level: kTangoByWeekday[date.getDay()], rules: 'tango', seed: 2 ** 40 + year * 10000 + month * 100 + day,
             daily: dateText };
  }

  // What an address names: {made: {side, level, seed, rules}}, {daily:
  // date}, {tango: date}, {givens: text}, {number}, or {fault} in words;
  // null for none.
  function parseAddress(hash) {
    const text = decodeURIComponent(hash.replace(/^#/, ''));
    if (text === '') return null;
    if (/^\d+$/.test(text)) return { number: Number(text) };
    const fields = new URLSearchParams(text);
    if (fields.has('d')) {
      const date = fields.get('d');
      if (!/^\d{4}-\d\d-\d\d$/.test(date) || Number.isNaN(Date.parse(date))) return { fault: `"${date}" is not a date.` };
      return { daily: date };
    }
    if (fields.has('t')) {
      const date = fields.get('t');
      if (!/^\d{4}-\d\d-\d\d$/.test(date) || Number.isNaN(Date.parse(date))) return { fault: `"${date}" is not a date.` };
      return { tango: date };
    }
    if (fields.has('b')) return { givens: fields.get('b') };
    if (fields.has('s')) {
      const side = Number(fields.get('s')), level = Number(fields.get('g')), seed = Number(fields.get('n'));
      if (!Number.isInteger(side) || side < 4 || side > 20 || side % 2 !== 0) return { fault: 'the side must be even, 4 to 20.' };
      if (!Number.isInteger(level) || level < 1 || level > 5) return { fault: 'the grade must be 1 to 5.' };
      if (!Number.isSafeInteger(seed) || seed < 0) return { fault: 'the seed must be a whole number.' };
      const rules = fields.get('r') ?? 'classic';
      if (!['classic', 'repeat', 'tango'].includes(rules)) return { fault: 'the rules must be classic, repeat or tango.' };
      return { made: rules === 'classic' ? { side, level, seed } : { side, level, seed, rules } };
    }
    return { fault: 'it names no side, day or givens.' };
  }

  const addressOf = {
    made: ({ side, level, seed, rules }) => `s=${side}&g=${level}&n=${seed}${rules && rules !== 'classic' ? `&r=${rules}` : ''}`,
    daily: (date) => `d=${date}`,
    tango: (date) => `t=${date}`,
    givens: (board) => `b=${board}`,
  };

  exports.Saved = Saved;
  exports.streak = streak;
  exports.isoDate = isoDate;
  exports.dailyPuzzle = dailyPuzzle;
  exports.dailyTango = dailyTango;
  exports.parseAddress = parseAddress;
  exports.addressOf = addressOf;
})(window.ZeronePlayer ??= {});
