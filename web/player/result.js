// The result of a solve: a card (time, hints, mistakes, the streak, a
// friend's time) and the line Share gives, which names no cell of the
// solution. It reads the player's state through `player` ({game(), words,
// saved, today(), titleOf(record), explain(text)}).
(function (exports) {
  'use strict';

  const $ = (id) => document.getElementById(id);

  class Result {
    constructor(player) { this.player = player; }

    // What the solve of the game on the board was, in words: [lines].
    lines() {
      const { words, saved } = this.player, game = this.player.game(), record = game.record;
      const time = exports.clock(game.elapsed);
      const lines = [words.say('solvedIn', { time }).trim()];
      const details = [game.hints ? words.say('resultHints', { n: game.hints }) : words.say('noHints'),
                       game.mistakes.length ? words.say('resultMistakes', { n: game.mistakes.length })
                         : words.say('noMistakesShort')];
      const daily = record.daily ? saved.dailySolve(exports.dailySet(record), record.daily) : null;
      if (daily?.onDay) {
        const streak = saved.streaks(exports.dailySet(record), this.player.today());
        details.push(words.say('daysInARow', { days: streak.current, best: streak.best }));
      }
      lines.push(details.join(' · '));
      if (game.assisted) lines.push(words.say('assistedNote'));
      else if (daily && !daily.onDay) lines.push(words.say('lateNote'));
      if (record.friend !== undefined) {
        const gap = game.elapsed - record.friend;
        lines.push(gap === 0 ? words.say('friendSame')
          : words.say(gap > 0 ? 'friendSlower' : 'friendFaster', { time: exports.clock(Math.abs(gap)) }));
      }
      return lines;
    }

    show() {
      const lines = this.lines();
      $('result').replaceChildren(...lines.map((text, i) => {
        const p = document.createElement('p');
        if (i === 0) p.className = 'result-time';
        p.textContent = text;
        return p;
      }));
      $('result').hidden = false;
    }

    hide() { $('result').hidden = true; }

    // The line to share: the puzzle's name, the time, the hints and the
    // streak; then the link, which carries the time for the friend to beat.
    shareText() {
      const { words } = this.player, game = this.player.game();
      const parts = ['zerone', this.player.titleOf(game.record), exports.clock(game.elapsed)];
      parts.push(game.hints ? words.say('resultHints', { n: game.hints }) : words.say('noHints'));
      const record = game.record;
      const daily = record.daily ? this.player.saved.dailySolve(exports.dailySet(record), record.daily) : null;
      if (daily?.onDay) {
        const streak = this.player.saved.streaks(exports.dailySet(record), this.player.today());
        parts.push(words.say('daysInARow', { days: streak.current, best: streak.best }));
      }
      return parts.join(' · ');
    }

    link() {
      const game = this.player.game();
      const base = location.href.replace(/#.*$/, '');
      return `${base}#${game.record.key}${game.solved ? `&by=${game.elapsed}` : ''}`;
    }

    // Through the system's share sheet where the browser has one, else
    // copied; where neither works, shown to copy by hand.
    async share() {
      const { words } = this.player, game = this.player.game();
      const url = this.link(), text = game.solved ? this.shareText() : '';
      if (navigator.share && game.solved) {
        try {
          await navigator.share({ text, url });
          return;
        } catch (error) {
          if (error?.name === 'AbortError') return;  // the person closed the sheet
        }
      }
      const whole = text ? `${text}\n${url}` : url;
      try {
        await navigator.clipboard.writeText(whole);
        this.player.explain(`${words.say('copied')}: ${whole}`);
        this.flash();
      } catch {
        this.player.explain(words.say('linkShown', { url: whole }));  // no clipboard here (a page from a folder, a refusal)
      }
    }

    // "Copied" on the button itself for a moment, where the eye is.
    flash() {
      const button = $('share-result');
      button.textContent = this.player.words.say('copied');
      clearTimeout(this.flashTimer);
      this.flashTimer = setTimeout(() => (button.textContent = this.player.words.say('share')), 2000);
    }
  }

  exports.Result = Result;
})(window.ZeronePlayer ??= {});
