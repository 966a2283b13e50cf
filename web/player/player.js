// The player: today's dailies, new puzzles, entered puzzles and a site's
// puzzles, played with hints, checks, undo and save points; every game
// kept under its puzzle's address, so that none is ever lost. Rules,
// hints and puzzles come from the library (zerone.js); this page draws,
// takes input, keeps the games in the browser and says it in words.js's
// words. What an address or a paste brings is data: read by the library's
// board reader, shown as text.
(function () {
  'use strict';

  const P = window.ZeronePlayer;
  const $ = (id) => document.getElementById(id);
  const catalogue = window.zeroneCatalogue ?? null;  // a site's puzzles, when the page is one
  const saved = new P.Saved(catalogue ? `zerone.site.${catalogue.name}.` : 'zerone.');

  let zerone = null;        // the library, once it runs
  let maker = null;
  let words = null;
  let settings = saved.settings();
  let game = null;
  let view = null;
  let lesson = null;
  let lessonStep = null;    // the lesson's step on the board, if any
  let making = 0;           // the latest puzzle asked for; an earlier one that comes late is dropped
  // The menu, the hints, today's page and the result read the state as it
  // stands, whenever they are asked.
  const player = {
    game: () => game, view: () => view, saved, titleOf, open, boardText, redraw, moved, explain, today,
    dailyRecord, play: playDaily, resume: openSaved,
    get words() { return words; }, get zerone() { return zerone; }, get settings() { return settings; },
  };
  const menu = new P.Menu(player);
  const hints = new P.Hints(player);
  const todayPage = new P.Today(player);
  const result = new P.Result(player);

  function today() { return P.isoDate(new Date()); }

  // Words ----------------------------------------------------------------

  function say(text) { $('status').textContent = text; }
  function explain(text) { $('explain').textContent = text; }

  function translatePage() {
    for (const element of document.querySelectorAll('[data-word]')) element.textContent = words.say(element.dataset.word);
    document.title = words.say('title');
    $('board').setAttribute('aria-label', words.say('board'));
    $('timer').setAttribute('aria-label', words.say('timePlayed'));
    menu.fill();
  }

  function titleOf(record) {
    const values = { size: words.size(record), grade: words.grade(record.level) };
    switch (record.kind) {
      case 'daily': return words.say('titleDaily', { ...values, date: words.date(new Date(`${record.daily}T12:00`)) });
      case 'tango': return words.say('titleTango', { ...values, date: words.date(new Date(`${record.daily}T12:00`)) });
      case 'entered': return words.say(record.several ? 'titleSeveral' : 'titleEntered', values);
      case 'site': return words.say('titleSite', { ...values, name: catalogue.name, number: record.number });
      case 'lesson': return words.say('lessonStep', { n: record.step, of: record.steps });
      default: return words.say('titleNew', values);
    }
  }

  // Games ----------------------------------------------------------------

  // The game of `record`, as it was left when it was played before.
  function open(record, { quiet = false } = {}) {
    lesson?.stop();
    lessonStep = null;
    ++making;  // a puzzle still being made is no longer wanted
    showMaking(false);
    $('lesson-box').hidden = true;
    todayPage.hide();
    const kept = P.Game.fromJSON(saved.game(record.key));
    game = kept && kept.record.puzzle === record.puzzle ? kept : new P.Game(record);
    game.record = { ...game.record, ...record };
    hints.forget();
    if (!quiet) explain('');
    show();
    store();
    if (!catalogue) history.replaceState(null, '', `#${record.key}`);
    if (game.record.friend !== undefined && !game.solved) explain(words.say('friendTime', { time: P.clock(game.record.friend) }));
  }

  // Keeps the game; where the browser refuses, says so, and play goes on.
  function store() {
    if (game && game.record.kind !== 'lesson') $('unsaved').hidden = saved.storeGame(game.record.key, game);
  }

  // The game's board as the library takes it: the puzzle's own text with
  // the person's cells (by default those on the board now).
  function boardText(cells = game.board) { return zerone.withCells(game.record.board ?? game.record.puzzle, cells); }

  // The puzzle's signs, as the library reads them: [{first, second, kind}].
  function signsOf(record) {
    const read = zerone.read(record.board ?? record.puzzle);
    const sign = (kind) => ([first, second]) => ({ first, second, kind });
    return [...read.equal.map(sign('=')), ...read.opposite.map(sign('x'))];
  }

  function show() {
    applyTiles();
    view.build(game.width, game.record.puzzle, game.height, signsOf(game.record));
    $('title').textContent = titleOf(game.record);
    zoom(false);
    redraw();
  }

  // Zoom, offered where the board's cells come out smaller than a finger.
  const kFingerCell = 32;
  function zoom(on) {
    const box = document.querySelector('.board-box');
    box.classList.toggle('zoomed', on);
    $('zoom').setAttribute('aria-pressed', String(on));
    $('zoom').textContent = words.say(on ? 'zoomOut' : 'zoomIn');
    const small = () => $('board').querySelector('[role=gridcell]')?.getBoundingClientRect().width < kFingerCell;
    $('zoom').hidden = !on && !(Math.max(game.width, game.height) >= 16 && small());
  }

  // Two fingers apart zoom in, together zoom out.
  function pinch() {
    const box = document.querySelector('.board-box');
    let start = null;
    const spread = (touches) => Math.hypot(touches[0].clientX - touches[1].clientX, touches[0].clientY - touches[1].clientY);
    box.addEventListener('touchstart', (event) => {
      start = event.touches.length === 2 ? spread(event.touches) : null;
    }, { passive: true });
    box.addEventListener('touchmove', (event) => {
      if (start === null || event.touches.length !== 2 || $('zoom').hidden) return;
      const ratio = spread(event.touches) / start;
      if (ratio > 1.25 || ratio < 0.8) {
        zoom(ratio > 1);
        start = null;
      }
    }, { passive: true });
  }

  // The board as it stands: digits, counts, rule breaks, and whether it is done.
  function redraw() {
    view.locked = game.solved;
    view.draw(game.board);
    $('timer').textContent = P.clock(game.elapsed);
    const checked = zerone.check(boardText());
    if (settings.instantMarks) for (const broken of checked.broken) view.mark('broken', broken.cells);
    const solvedNow = checked.complete && checked.broken.length === 0 && !game.solved;
    if (solvedNow) solved();
    showControls();
    if (game.solved) say(words.say('solved'));
    else if (settings.instantMarks && checked.broken.length > 0) say(words.rule(checked.broken[0]));
    else say('');
  }

  // Once solved, what changes the board is disabled and put away, and
  // what comes next (share, the next puzzle, today's page) is offered.
  function showControls() {
    const done = game.solved, lessonGame = game.record.kind === 'lesson';
    $('undo').disabled = game.past.length === 0 || done;
    $('redo').disabled = game.future.length === 0 || done;
    $('restore').disabled = game.savePoints.length === 0 || done;
    for (const id of ['hint', 'check', 'save', 'restart']) $(id).disabled = done;
    for (const id of ['hint', 'check', 'undo', 'redo']) $(id).hidden = done && !lessonGame;
    document.querySelector('.more').hidden = done && !lessonGame;
    $('next').hidden = $('share-result').hidden = !done || lessonGame;
    $('to-today').hidden = !done || lessonGame || catalogue !== null;
    document.body.classList.toggle('solved', done);
    if (done && !lessonGame) result.show();
    else result.hide();
  }

  // The first moment the board is complete and keeps every rule: locked,
  // timed, counted, celebrated.
  function solved() {
    game.solved = true;
    view.locked = true;
    view.draw(game.board);
    if (game.record.kind === 'lesson') return;
    saved.recordSolve(game.record, { seconds: game.elapsed, assisted: game.assisted, today: today() });
    explain('');
    document.body.classList.remove('celebrate');
    void document.body.offsetWidth;  // restarts the animation
    document.body.classList.add('celebrate');
  }

  function moved(changed, k, digit) {
    if (!changed) return;
    hints.forget();
    if (lessonStep) return lessonMoved(k, digit);
    explain('');
    redraw();
    store();
  }

  // The record a made puzzle will have, before it is made: what names it and its key.
  function madeSkeleton({ side, level, seed, rules = 'classic' }, kind = 'new', daily = undefined) {
    const key = kind === 'tango' ? P.addressOf.tango(daily) : daily ? P.addressOf.daily(daily)
      : P.addressOf.made({ side, level, seed, rules });
    const skeleton = { side, level, seed, kind, daily, key };
    return rules === 'classic' ? skeleton : { ...skeleton, rules, width: side, height: side };
  }

  // The puzzle a skeleton names, opened: the game kept under its key when
  // there is one, else made (away from the page where it takes long, with a
  // sign while it works). `then` runs once it is on the board.
  function openMade(skeleton, then = () => {}) {
    const kept = P.Game.fromJSON(saved.game(skeleton.key));
    if (kept) {
      open({ ...kept.record, ...skeleton, level: kept.record.level });
      then();
      return Promise.resolve();
    }
    const asked = ++making;
    showMaking(true);
    const { side, level, seed, rules = 'classic' } = skeleton;
    return maker.make(rules === 'classic' ? { side, grade: level, seed } : { side, grade: level, seed, rules })
      .then((made) => {
        if (asked !== making) return;
        const record = { ...skeleton, puzzle: made.puzzle, solution: made.solution, level: made.level };
        if (rules !== 'classic') Object.assign(record, { width: made.width, height: made.height, board: made.board });
        open(record);
        then();
      })
      .catch((error) => {
        if (asked !== making) return;
        showMaking(false);
        explain(words.say('noPuzzle', { grade: words.grade(level), side: words.size({ side, rules }), reason: error.message }));
      });
  }

  // While a puzzle is being made: said, and the board marked busy.
  function showMaking(on) {
    document.body.classList.toggle('making', on);
    $('game').setAttribute('aria-busy', String(on));
    if (on) say(words.say('making'));
    else if ($('status').textContent === words.say('making')) say('');
  }

  function newPuzzle(side = Number($('side').value), level = Number($('grade').value), rules = $('rules').value) {
    return openMade(madeSkeleton({ side, level, seed: randomSeed(), rules }));
  }

  // The daily of a rule set ('classic' or 'tango') and a date, as it will be once made.
  function dailyRecord(set, date) {
    const day = set === 'tango' ? P.dailyTango(date) : P.dailyPuzzle(date);
    return madeSkeleton(day, set === 'tango' ? 'tango' : 'daily', date);
  }

  // A daily, from today's page, the menu or a link; one of a later date is not out yet.
  function playDaily(set, date = today()) {
    if (date > today()) return showToday(words.say('badLink', { reason: words.say('linkNotYet', { date }) }));
    return openMade(dailyRecord(set, date), () => view.moveFocus(view.focus, true));
  }

  function showToday(message = '') {
    ++making;
    showMaking(false);
    lesson?.stop();
    lessonStep = null;
    $('lesson-box').hidden = true;
    menu.close();
    todayPage.show(message);
    if (!catalogue) history.replaceState(null, '', location.pathname + location.search);
    $('today-classic').focus();
  }

  function randomSeed() {
    const draw = crypto.getRandomValues(new Uint32Array(2));
    return (draw[0] & 0x1fffff) * 2 ** 32 + draw[1];  // below 2^53
  }

  // What the address names, opened: true when it named anything, a
  // puzzle or a fault, which today's page then says.
  function openAddress() {
    try {
      const named = P.parseAddress(location.hash, today());
      if (!named) return false;
      if (named.fault) throw new Error(words.say('badLink', { reason: words.say(named.fault.key, named.fault.values) }));
      const friend = (record) => (named.by !== undefined ? { ...record, friend: named.by } : record);
      if (named.made) openMade(friend(madeSkeleton(named.made)));
      else if (named.daily) openMade(friend(dailyRecord('classic', named.daily)));
      else if (named.tango) openMade(friend(dailyRecord('tango', named.tango)));
      else if (named.givens !== undefined) {
        const record = P.enteredRecord(named.givens, zerone, words);
        if (typeof record === 'string') throw new Error(record);
        open(friend(record));
      } else throw new Error(words.say('badLink', { reason: words.say('linkNothing') }));
    } catch (error) {
      showToday(error.message);
    }
    return true;
  }

  function playPasted() {
    const record = P.enteredRecord($('pasted').value, zerone, words);
    if (typeof record === 'string') {
      $('paste-error').textContent = record;
      return;
    }
    $('paste').close();
    open(record);
    if (record.several) explain(words.say('severalHint'));
    view.moveFocus(0, true);
  }

  // The lesson -----------------------------------------------------------

  function startLesson() {
    lesson ??= new P.Lesson(zerone, {
      rules: (n, of, first) => {
        lessonStep = null;
        todayPage.hide();
        if (game?.record.kind !== 'lesson' && first) showLessonBoard(first, n, of);
        showLessonText(n, of, words.say('lessonRules'));
        $('lesson-next').hidden = false;
      },
      step: (step, n, of) => {
        lessonStep = step;
        showLessonBoard(step, n, of);
        view.mark('hint-cell', [step.hint.cell]);
        view.mark('hint-reason', step.hint.because);
        showLessonText(n, of, `${words.say('lessonTry')} ${words.step(step.hint)}`);
        $('lesson-next').hidden = true;
        view.moveFocus(step.hint.cell[0] * step.side + step.hint.cell[1], true);
      },
      done: () => {
        endLesson();
        firstPuzzle().then(() => explain(words.say('lessonDone')));
      },
    });
    menu.close();
    lesson.start();
  }

  // A lesson's board, the step's cells on the puzzle's givens.
  function showLessonBoard(step, n, of) {
    game = new P.Game({ puzzle: step.puzzle, solution: step.solution, side: step.side, level: step.level,
                        kind: 'lesson', key: 'lesson', step: n, steps: of });
    game.board = step.board;
    hints.forget();
    show();
  }

  function endLesson() {
    lesson.stop();
    $('lesson-box').hidden = true;
    settings.lessonSeen = true;
    saved.storeSettings(settings);
    lessonStep = null;
  }

  // After the first lesson, a first puzzle: small and easy.
  function firstPuzzle() { return newPuzzle(6, 2, 'classic'); }

  function showLessonText(n, of, text) {
    $('lesson-box').hidden = false;
    $('lesson-step').textContent = words.say('lessonStep', { n, of });
    $('lesson-text').textContent = text;
  }

  function lessonMoved(k, digit) {
    // A wrong digit stays, so that the next tap goes on to the other one.
    const right = lesson.answers(lessonStep, k, digit);
    if (right) game.solved = true;  // the step is done: nothing more to place
    view.draw(game.board);
    view.mark('hint-cell', [lessonStep.hint.cell]);
    view.mark('hint-reason', lessonStep.hint.because);
    $('lesson-text').textContent = words.say(right ? 'lessonRight' : 'lessonWrong');
    if (right) {
      $('lesson-next').hidden = false;
      $('lesson-next').focus();
    }
  }

  function applySettings() {
    if (settings.theme === 'auto') delete document.documentElement.dataset.theme;
    else document.documentElement.dataset.theme = settings.theme;
    document.body.classList.toggle('tiles-colours', settings.tiles === 'colours');
    document.body.classList.toggle('no-counts', !settings.counts);
    if (view) view.otherDigit = settings.otherDigit;
    applyTiles();
  }

  // Suns and moons where chosen, and in Tango unless another look is; the
  // words then speak of them too.
  function applyTiles() {
    const symbols = settings.tiles === 'symbols' || (settings.tiles === 'auto' && game?.record.rules === 'tango');
    document.body.classList.toggle('tiles-symbols', symbols);
    if (words) words.symbols = symbols;
  }

  function changeSetting(name, value) {
    settings[name] = value;
    saved.storeSettings(settings);
    applySettings();
    if (name === 'language' || name === 'tiles') {
      if (name === 'language') words.use(value);
      translatePage();
      menu.listGames();
      menu.listStats();
      if (todayPage.isShown) todayPage.show();
      else if (game) show();
    } else if (game) {
      redraw();
    }
  }

  // Start ----------------------------------------------------------------

  // A second of play: none while the game is solved, the tab hidden or the
  // menu over the board.
  function tick() {
    if (!game || game.solved || document.hidden || menu.isOpen || todayPage.isShown || game.record.kind === 'lesson') return;
    game.elapsed += 1;
    $('timer').textContent = P.clock(game.elapsed);
    if (game.elapsed % 5 === 0) store();
  }

  function keys(event) {
    if (event.target.closest('textarea, input, select, dialog') || !game || todayPage.isShown || event.altKey) return;
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    if ((control && key === 'z' && !event.shiftKey) || (!control && key === 'u')) moved(game.undo());
    else if ((control && (key === 'y' || (key === 'z' && event.shiftKey))) || (!control && key === 'r')) moved(game.redo());
    else if (!control && key === 'h' && !game.solved && !lessonStep) hints.hint();
    else return;
    event.preventDefault();
  }

  // A site's puzzle, by its number in the address: play.html#7.
  function openCataloguePuzzle() {
    const number = Number(location.hash.slice(1) || 1);
    let entry = catalogue.puzzles.find((p) => p.index === number);
    const missing = !entry;
    entry ??= catalogue.puzzles[0];
    const record = { puzzle: entry.puzzle, solution: entry.solution, side: entry.side, level: entry.level, kind: 'site',
                     number: entry.index, key: String(entry.index) };
    // A board of another rule set comes with its one-line form.
    if (entry.board) Object.assign(record, { side: entry.width, width: entry.width, height: entry.height, rules: entry.rules,
                                             board: entry.board });
    open(record, { quiet: missing });
    if (missing) explain(words.say('noSuchPuzzle', { number: location.hash.slice(1), last: catalogue.puzzles.length }));
  }

  function wire() {
    view = new P.BoardView($('board'), {
      cycle: (k) => moved(game.cycle(k), k, game.board[k]),
      cycleBack: (k) => moved(game.set(k, { '.': '1', 1: '0', 0: '.' }[game.board[k]]), k, game.board[k]),
      set: (k, digit) => moved(game.set(k, digit), k, digit),
    }, words);
    applySettings();
    $('menu').onclick = () => {
      $('share').hidden = todayPage.isShown;  // a link to a puzzle, and today's page is none
      menu.open();
    };
    $('close').onclick = () => menu.close();
    $('new').onclick = menu.played(() => newPuzzle());
    $('daily').onclick = () => {
      menu.close();
      playDaily('classic');
    };
    $('daily-tango').onclick = () => {
      menu.close();
      playDaily('tango');
    };
    $('today-menu').onclick = () => showToday();
    $('to-today').onclick = () => showToday();
    // The next puzzle is of the rules, side and grade just played.
    $('next').onclick = () => {
      if (game.record.kind === 'site') {
        const at = catalogue.puzzles.findIndex((p) => p.index === game.record.number);
        location.hash = String(catalogue.puzzles[(at + 1) % catalogue.puzzles.length].index);
        view.moveFocus(0, true);
        return;
      }
      const square = game.width === game.height && game.side >= 4 && game.side <= 20;
      const level = game.record.level >= 1 && game.record.level <= 5 ? game.record.level : Number($('grade').value);
      newPuzzle(square ? game.side : Number($('side').value), level, game.record.rules ?? 'classic')
        .then(() => view.moveFocus(0, true));
    };
    $('enter').onclick = () => {
      menu.close();
      $('paste-error').textContent = '';
      $('paste').showModal();
      $('pasted').focus();
    };
    $('pasted').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        playPasted();
      }
    });
    $('play').onclick = playPasted;
    $('cancel').onclick = () => $('paste').close();
    $('lesson').onclick = startLesson;
    $('lesson-next').onclick = () => lesson.next();
    $('lesson-skip').onclick = () => {
      const first = !settings.lessonSeen;
      endLesson();
      const current = saved.current();
      if (first) firstPuzzle();
      else if (!current || !openSaved(current)) showToday();
    };
    $('share').onclick = () => {
      menu.close();
      result.share();
    };
    $('share-result').onclick = () => result.share();
    $('zoom').onclick = () => zoom(!document.querySelector('.board-box').classList.contains('zoomed'));
    pinch();
    $('hint').onclick = () => hints.hint();
    $('check').onclick = () => hints.check();
    $('undo').onclick = () => moved(game.undo());
    $('redo').onclick = () => moved(game.redo());
    $('save').onclick = () => {
      game.save();
      store();
      redraw();
      explain(words.say('savePoint'));
    };
    $('restore').onclick = () => moved(game.restore());
    $('restart').onclick = () => moved(game.restart());
    $('language').onchange = (event) => changeSetting('language', event.target.value);
    $('theme').onchange = (event) => changeSetting('theme', event.target.value);
    $('tiles').onchange = (event) => changeSetting('tiles', event.target.value);
    $('instant-marks').onchange = (event) => changeSetting('instantMarks', event.target.checked);
    $('show-counts').onchange = (event) => changeSetting('counts', event.target.checked);
    $('other-digit').onchange = (event) => changeSetting('otherDigit', event.target.checked);
    document.addEventListener('keydown', keys);
    window.addEventListener('hashchange', () => (catalogue ? openCataloguePuzzle() : openAddress()));
    window.addEventListener('pagehide', () => game && store());
    setInterval(tick, 1000);
  }

  // The game kept under `key`, opened: false when there is none.
  function openSaved(key) {
    const kept = P.Game.fromJSON(saved.game(key));
    if (!kept) return false;
    open(kept.record);
    return true;
  }

  // Installs and plays offline when served over http(s); from a folder
  // (file://) browsers take neither a manifest nor a service worker.
  function offline() {
    if (catalogue || !/^https?:$/.test(location.protocol)) return;
    const manifest = document.head.appendChild(document.createElement('link'));
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    navigator.serviceWorker?.register('sw.js').catch(() => {});
  }

  createZerone().then((library) => {
    zerone = library;
    maker = new P.Maker(library);
    saved.adoptOld(catalogue?.name);
    words = new P.Words(P.chosenLanguage(settings.language));
    translatePage();
    wire();
    offline();
    if (catalogue) {
      $('site-link').hidden = false;
      for (const id of ['rules', 'side', 'grade']) $(id).closest('label').hidden = true;
      for (const id of ['new', 'daily', 'daily-tango', 'enter']) $(id).hidden = true;
      openCataloguePuzzle();
      return;
    }
    if (openAddress()) return;
    // A first visit has the lesson; a player who kept games before lessons were offered at once has not.
    if (!settings.lessonSeen && !saved.current()) startLesson();
    else showToday();
    maker.warm();
  });
})();
