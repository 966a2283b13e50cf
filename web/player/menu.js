// The menu: the choices of a new puzzle (side, rules, grade), the games in
// progress, statistics and the settings' controls. It reads the player's
// state through `player` ({game(), words, zerone, saved, settings, view(),
// titleOf(record), open(record)}) and draws into the page's panel.
(function (exports) {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const kSides = [6, 8, 10, 12, 14, 16, 18, 20];
  const kDefault = { side: 10, level: 3 };

  class Menu {
    constructor(player) {
      this.player = player;
      // Tab and Shift+Tab go round the menu's controls, never out of it to the browser.
      $('panel').addEventListener('keydown', (event) => {
        if (event.key !== 'Tab') return;
        const reachable = [...$('panel').querySelectorAll('button, select, input, a[href]')]
          .filter((element) => !element.disabled && element.offsetParent !== null);
        const first = reachable[0], last = reachable[reachable.length - 1];
        if (event.shiftKey && document.activeElement === first) last.focus();
        else if (!event.shiftKey && document.activeElement === last) first.focus();
        else return;
        event.preventDefault();
      });
    }

    open() {
      // The choices start from the puzzle on the board.
      const game = this.player.game();
      if (game && game.record.kind !== 'lesson') {
        if (kSides.includes(game.side) && game.width === game.height) $('side').value = game.side;
        $('rules').value = game.record.rules ?? 'classic';
        if (game.record.level >= 1 && game.record.level <= 5) $('grade').value = game.record.level;
      }
      this.listGames();
      this.listStats();
      // A modal dialog: the page behind takes no focus; Escape closes it.
      this.returnFocus = document.activeElement;
      const panel = $('panel');
      panel.onclose = () => this.closed();
      if (!panel.open) panel.showModal();
      $('menu').setAttribute('aria-expanded', 'true');
      $('new').focus();
    }

    close() {
      if ($('panel').open) $('panel').close();  // closed() follows
    }

    // The focus goes back where it was before the menu opened, unless what
    // closed the menu has put it somewhere (a new board).
    closed() {
      $('menu').setAttribute('aria-expanded', 'false');
      const back = this.returnFocus;
      this.returnFocus = null;
      if (back?.isConnected && !back.closest('[hidden]') &&
          (document.activeElement === document.body || document.activeElement === null)) back.focus();
    }

    get isOpen() { return $('panel').open; }

    // An action that closes the menu and gives the board the focus, as after any new puzzle.
    played(action) {
      return () => {
        this.close();
        Promise.resolve(action()).then(() => {
          const view = this.player.view();
          view.moveFocus(view.focus, true);
        });
      };
    }

    listGames() {
      const { words, saved } = this.player, game = this.player.game();
      const list = $('games');
      list.replaceChildren();
      const others = saved.inProgress().filter(({ key }) => key !== game?.record.key);
      if (others.length === 0) list.appendChild(document.createElement('li')).textContent = words.say('noGames');
      for (const { saved: kept } of others.slice(0, 12)) {
        const resume = list.appendChild(document.createElement('li')).appendChild(document.createElement('button'));
        resume.type = 'button';
        resume.textContent = `${words.say('resume')}: ${this.player.titleOf(kept.record)} (${
          words.say('playedFor', { time: exports.clock(kept.elapsed) })})`;
        resume.onclick = this.played(() => this.player.open(kept.record));
      }
    }

    listStats() {
      const { words, saved } = this.player;
      const stats = saved.stats();
      $('streak').textContent = exports.streakLines(words, saved, this.player.today()).join(' · ');
      const list = $('stats');
      list.replaceChildren();
      const names = Object.keys(stats.times).sort((a, b) => a.localeCompare(b, undefined, { numeric: true }));
      if (names.length === 0) list.appendChild(document.createElement('li')).textContent = words.say('noStats');
      for (const name of names) {
        const [size, level, rules] = name.split(' '), times = stats.times[name];
        const [width, height = width] = size.split('x').map(Number);
        list.appendChild(document.createElement('li')).textContent = words.say('statsLine', {
          size: words.size({ width, height, rules }), grade: words.grade(Number(level)), solved: words.number(times.length),
          best: exports.clock(Math.min(...times)), average: exports.clock(times.reduce((a, b) => a + b, 0) / times.length),
        });
      }
    }

    // The choices and the settings' controls, in the player's words.
    fill() {
      const { words, zerone, settings } = this.player;
      const choose = (select, options, chosen) => {
        select.replaceChildren(...options.map(([value, text]) => new Option(text, value, false, String(value) === String(chosen))));
      };
      const side = $('side').value || kDefault.side, grade = $('grade').value || kDefault.level;
      choose($('rules'), ['classic', 'repeat', 'tango'].map((r) => [r, words.rulesName(r)]), $('rules').value || 'classic');
      choose($('side'), kSides.map((s) => [s, `${s}×${s}`]), side);
      choose($('grade'), zerone.scale().filter((level) => !level.guessing).map((l) => [l.level, words.grade(l.level)]), grade);
      choose($('language'), Object.entries(exports.kLanguages), words.language);
      choose($('theme'), [['auto', words.say('themeAuto')], ['light', words.say('themeLight')], ['dark', words.say('themeDark')]],
        settings.theme);
      choose($('tiles'), [['auto', words.say('tilesAuto')], ['digits', words.say('tilesDigits')], ['colours', words.say('tilesColours')],
        ['symbols', words.say('tilesSymbols')]], settings.tiles);
      $('instant-marks').checked = settings.instantMarks;
      $('show-counts').checked = settings.counts;
      $('other-digit').checked = settings.otherDigit;
    }
  }

  exports.Menu = Menu;
  exports.kDefaultPuzzle = kDefault;
})(window.ZeronePlayer ??= {});
