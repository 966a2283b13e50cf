// Today's page: the day's classic puzzle and Tango, each with its done
// mark and time, the streaks, and the dailies of the days before. It reads
// the player's state through `player` ({words, saved, today(), titleOf(record),
// dailyRecord(set, date), play(set, date), resume(key)}) and draws into
// the page's #today section.
(function (exports) {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const kArchiveDays = 60;
  const kSets = ['classic', 'tango'];

  class Today {
    constructor(player) { this.player = player; }

    get isShown() { return !$('today').hidden; }

    // The page, with `message` (a link that named no puzzle, say) above it.
    show(message = '') {
      const { words, saved } = this.player, today = this.player.today();
      $('today').hidden = false;
      $('game').hidden = true;
      $('timer').hidden = true;
      $('title').textContent = words.say('today');
      $('today-date').textContent = words.date(exports.dateOf(today));
      $('today-message').textContent = message;
      $('streaks').hidden = false;
      $('streaks').replaceChildren(...streakLines(words, saved, today).map((text) => {
        const line = document.createElement('span');
        line.textContent = text;
        return line;
      }));
      document.body.classList.add('on-today');
      const stats = saved.stats();
      for (const set of kSets) this.fillCard($(`today-${set}`), set, today, stats);
      this.fillContinue();
      this.fillArchive(today, stats);
    }

    hide() {
      $('today').hidden = true;
      $('game').hidden = false;
      $('timer').hidden = false;
      $('streaks').hidden = true;
      document.body.classList.remove('on-today');
    }

    // A daily's state in words: solved (and how), under way, or not played.
    // `stats`: the solves as read once for the whole page.
    state(set, date, stats) {
      const { words, saved } = this.player;
      const solve = stats.dailies[set][date];
      if (solve) {
        const time = solve.seconds === null ? '' : exports.clock(solve.seconds);
        const key = solve.assisted ? 'dailyAssisted' : solve.onDay ? 'dailySolved' : 'dailyLate';
        return { done: true, text: time ? words.say(key, { time }) : words.say('solved') };
      }
      const kept = saved.game(this.player.dailyRecord(set, date).key);
      if (kept && !kept.solved) return { done: false, text: words.say('dailyPlaying', { time: exports.clock(kept.elapsed ?? 0) }) };
      return { done: false, text: words.say('dailyNew') };
    }

    fillCard(button, set, date, stats) {
      const record = this.player.dailyRecord(set, date), state = this.state(set, date, stats);
      const { words } = this.player;
      const parts = [words.say(set === 'tango' ? 'dailyTango' : 'daily'),
                     `${words.size(record)}, ${words.grade(record.level)}`, `${state.done ? '✓ ' : ''}${state.text}`];
      button.replaceChildren(...parts.map((text, i) => {
        const span = document.createElement('span');
        span.className = ['card-name', 'card-size', 'card-state'][i];
        span.textContent = text;
        return span;
      }));
      button.classList.toggle('done', state.done);
      button.onclick = () => this.player.play(set, date);
    }

    // The game left last, when it is no daily of today's and still open.
    fillContinue() {
      const { words, saved } = this.player, button = $('today-continue');
      const key = saved.current(), kept = key ? saved.game(key) : null;
      const today = this.player.today();
      const shown = kept && !kept.solved && kept.record.daily !== today;
      button.hidden = !shown;
      if (!shown) return;
      button.textContent = words.say('continueGame', { title: this.player.titleOf(kept.record) });
      button.onclick = () => this.player.resume(key);
    }

    fillArchive(today, stats) {
      const { words } = this.player, list = $('archive');
      const rows = [];
      for (let back = 1; back <= kArchiveDays; ++back) {
        const date = exports.shifted(today, -back);
        const row = document.createElement('li');
        const day = row.appendChild(document.createElement('span'));
        day.className = 'day';
        day.textContent = exports.dateOf(date).toLocaleDateString(words.language, { weekday: 'short', month: 'short', day: 'numeric' });
        for (const set of kSets) {
          const state = this.state(set, date, stats), record = this.player.dailyRecord(set, date);
          const button = row.appendChild(document.createElement('button'));
          button.type = 'button';
          button.textContent = `${words.say(set === 'tango' ? 'tangoShort' : 'classicShort')}${state.done ? ' ✓' : ''}`;
          const done = state.done ? words.say('done') : words.say('notDone');
          button.setAttribute('aria-label', `${button.textContent}: ${this.player.titleOf(record)}, ${done}, ${state.text}`);
          button.classList.toggle('done', state.done);
          button.onclick = () => this.player.play(set, date);
        }
        rows.push(row);
      }
      list.replaceChildren(...rows);
    }
  }

  // "Streak 3 (best 7)", "Tango 1 (best 2)": the days in a row of each daily.
  function streakLines(words, saved, today) {
    return kSets.map((set) => {
      const { current, best } = saved.streaks(set, today);
      return words.say(set === 'tango' ? 'streakTango' : 'streakClassic', { days: current, best });
    });
  }

  exports.Today = Today;
  exports.streakLines = streakLines;
})(window.ZeronePlayer ??= {});
