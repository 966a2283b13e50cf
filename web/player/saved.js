// What the player keeps in the browser: every game under its puzzle's
// key (its address, address.js), so that starting another never loses one;
// the solves, the dailies and the settings.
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

    // A solve, on the player's date `today`: its time by side and level
    // unless hints helped, and for a daily its record under its rule set
    // (the first solve of it stays).
    recordSolve(record, { seconds, assisted = false, today }) {
      const stats = this.stats();
      if (!assisted) (stats.times[statsName(record)] ??= []).push(seconds);
      if (record.daily) {
        const dailies = stats.dailies[dailySet(record)];
        dailies[record.daily] ??= { seconds, assisted, onDay: record.daily === today };
      }
      write(kStats, stats);
      return stats;
    }

    // {times: {name: [seconds]}, dailies: {classic, tango}: {date: {seconds,
    // assisted, onDay}}}. Days an earlier player kept as a bare list count
    // as classic dailies solved on the day.
    stats() {
      const stats = read(kStats, {});
      const kept = { times: stats.times ?? {}, dailies: { classic: {}, tango: {}, ...stats.dailies } };
      for (const day of stats.days ?? []) kept.dailies.classic[day] ??= { seconds: null, assisted: false, onDay: true };
      return kept;
    }

    // {current, best}: the days in a row of a rule set's daily ('classic'
    // or 'tango') solved on its day.
    streaks(set, today) {
      const dailies = this.stats().dailies[set];
      return exports.streaks(Object.keys(dailies).filter((day) => dailies[day].onDay), today);
    }

    // The record of a day's daily of a rule set, if it was solved.
    dailySolve(set, day) { return this.stats().dailies[set][day] ?? null; }

    // The settings; tiles 'auto' are digits, and suns and moons in Tango.
    settings() {
      const kept = read(kSettings, {});
      // Digits were every board's default before Tango had its own; kept so, they are the default still.
      if (kept.version === undefined && kept.tiles === 'digits') kept.tiles = 'auto';
      return { language: null, theme: 'auto', tiles: 'auto', instantMarks: true, counts: true, otherDigit: true,
               lessonSeen: false, ...kept, version: 2 };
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
            adopted = { ...record, side, kind: 'new', key: exports.addressOf.made({ side, level: record.level, seed: record.seed }) };
          else adopted = { ...record, side, kind: 'entered', key: exports.addressOf.givens(record.puzzle) };
          if (!this.game(adopted.key)) {
            write(this.games + adopted.key, { ...kept, record: adopted, touched: Date.now() });
            if (!site) write(this.currentName, adopted.key);
          }
        }
        localStorage.removeItem(name);
      }
    }
  }

  // What the statistics file a solve under: "10 3" (side, level) for a
  // classic square board, "8x6 3 repeat" for another.
  function statsName(record) {
    if (!record.rules || record.rules === 'classic' && record.width === record.height) return `${record.side} ${record.level}`;
    return `${record.width}x${record.height} ${record.level} ${record.rules}`;
  }

  // The dailies' rule set a record counts under.
  function dailySet(record) { return record.kind === 'tango' ? 'tango' : 'classic'; }

  exports.Saved = Saved;
  exports.dailySet = dailySet;
})(window.ZeronePlayer ??= {});
