// Days: the player's local date, the dailies of a day, and streaks. A
// day is the date where the player is ("2027-01-04"), never UTC's.
(function (exports) {
  'use strict';

  const two = (n) => String(n).padStart(2, '0');

  function isoDate(date) { return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`; }

  // The local Date of "YYYY-MM-DD" at noon (away from any clock change);
  // null for what is no date, as 2027-02-30.
  function dateOf(text) {
    const [, year, month, day] = /^(\d{4})-(\d\d)-(\d\d)$/.exec(text ?? '') ?? [];
    if (!year) return null;
    const date = new Date(Number(year), Number(month) - 1, Number(day), 12);
    return isoDate(date) === text ? date : null;
  }

  // The date `days` after (before, when negative) `text`.
  function shifted(text, days) {
    const date = dateOf(text);
    date.setDate(date.getDate() + days);
    return isoDate(date);
  }

  // The puzzle of a day, the same for everyone whatever they have chosen:
  // small and easy early in the week, larger and harder towards Sunday.
  const kDailyByWeekday = [  // Sunday first, as Date.getDay counts
    { side: 12, level: 5 }, { side: 8, level: 2 }, { side: 8, level: 3 }, { side: 10, level: 3 },
    { side: 10, level: 4 }, { side: 12, level: 4 }, { side: 14, level: 4 },
  ];

  function dailyPuzzle(text) {
    const date = dateOf(text);
    return { ...kDailyByWeekday[date.getDay()], seed: seedOf(date), daily: text };
  }

  // The day's Tango, 6x6 as LinkedIn's: beginner on Monday to hard on the
  // weekend, its seed apart from the classic puzzle's of the same day.
  const kTangoByWeekday = [4, 1, 2, 2, 3, 3, 4];

  function dailyTango(text) {
    const date = dateOf(text);
    return { side: 6, level: kTangoByWeekday[date.getDay()], rules: 'tango', seed: 2 ** 40 + seedOf(date), daily: text };
  }

  function seedOf(date) { return date.getFullYear() * 10000 + (date.getMonth() + 1) * 100 + date.getDate(); }

  // The streak of the days in `onDays` (dates whose daily was solved on the
  // day): the current run, up to today (or to yesterday while today's is
  // still open), and the longest there has been.
  function streaks(onDays, today) {
    const solved = new Set(onDays);
    let day = solved.has(today) ? today : shifted(today, -1), current = 0;
    while (solved.has(day)) {
      ++current;
      day = shifted(day, -1);
    }
    let best = 0;
    for (const date of solved) {
      if (solved.has(shifted(date, -1))) continue;  // not the start of a run
      let run = 0;
      for (let d = date; solved.has(d); d = shifted(d, 1)) ++run;
      best = Math.max(best, run);
    }
    return { current, best };
  }

  exports.isoDate = isoDate;
  exports.dateOf = dateOf;
  exports.shifted = shifted;
  exports.dailyPuzzle = dailyPuzzle;
  exports.dailyTango = dailyTango;
  exports.streaks = streaks;
})(window.ZeronePlayer ??= {});
