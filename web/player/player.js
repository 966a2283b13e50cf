// The player: new puzzles, the puzzle of the day, entered puzzles and a
// site's puzzles, played with hints, checks, undo and save points; every
// game kept under its puzzle's address, so that none is ever lost. Rules,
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
  const kDefault = P.kDefaultPuzzle;

  let zerone = null;        // the library, once it runs
  let words = null;
  let settings = saved.settings();
  let game = null;
  let view = null;
  let lesson = null;
  let lessonStep = null;    // the lesson's step on the board, if any
  // The menu and the hints read the state as it stands, whenever they are asked.
  const menu = new P.Menu({
    game: () => game, view: () => view, saved, titleOf, open,
    get words() { return words; }, get zerone() { return zerone; }, get settings() { return settings; },
  });
  const hints = new P.Hints({
    game: () => game, view: () => view, boardText, redraw, moved, explain,
    get words() { return words; }, get zerone() { return zerone; }, get settings() { return settings; },
  });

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
    $('lesson-box').hidden = true;
    const kept = P.Game.fromJSON(saved.game(record.key));
    game = kept && kept.record.puzzle === record.puzzle ? kept : new P.Game(record);
    game.record = { ...game.record, ...record };
    hints.forget();
    if (!quiet) explain('');
    show();
    store();
    if (!catalogue) history.replaceState(null, '', `#${record.key}`);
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
    view.build(game.width, game.record.puzzle, game.height, signsOf(game.record));
    $('title').textContent = titleOf(game.record);
    redraw();
  }

  // The board as it stands: digits, counts, rule breaks, and whether it is done.
  function redraw() {
    view.locked = game.solved;
    view.draw(game.board);
    $('undo').disabled = game.past.length === 0 || game.solved;
    $('redo').disabled = game.future.length === 0 || game.solved;
    $('restore').disabled = game.savePoints.length === 0 || game.solved;
    $('hint').disabled = $('check').disabled = game.solved;
    $('timer').textContent = P.clock(game.elapsed);
    const checked = zerone.check(boardText());
    if (settings.instantMarks) for (const broken of checked.broken) view.mark('broken', broken.cells);
    const solvedNow = checked.complete && checked.broken.length === 0 && !game.solved;
    if (solvedNow) solved();
    document.body.classList.toggle('solved', game.solved);
    $('next').hidden = !game.solved || game.record.kind === 'lesson';
    if (game.solved) say(words.say('solved'));
    else if (settings.instantMarks && checked.broken.length > 0) say(words.rule(checked.broken[0]));
    else say('');
  }

  // The first moment the board is complete and keeps every rule: locked,
  // timed, counted, celebrated.
  function solved() {
    game.solved = true;
    view.locked = true;
    view.draw(game.board);
    if (game.record.kind === 'lesson') return;
    const stats = saved.recordSolve(game.record, game.elapsed);
    let text = words.say('solvedIn', { time: P.clock(game.elapsed) });
    if (game.record.kind === 'daily') text += words.say('streak', { days: P.streak(stats.days, new Date()) });
    explain(text);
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

  // A made puzzle's record; one of another rule set keeps its whole board.
  function madeRecord({ side, level, seed, rules = 'classic' }, kind = 'new', daily = undefined) {
    const classic = rules === 'classic';
    const made = zerone.newPuzzle(classic ? { side, grade: level, seed } : { side, grade: level, seed, rules });
    const key = kind === 'tango' ? P.addressOf.tango(daily) : daily ? P.addressOf.daily(daily)
      : P.addressOf.made({ side, level, seed, rules });
    const record = { puzzle: made.puzzle, solution: made.solution, side, level: made.level, seed, kind, daily, key };
    return classic ? record : { ...record, width: made.width, height: made.height, rules: made.rules, board: made.board };
  }

  function newPuzzle(side = Number($('side').value), level = Number($('grade').value), rules = $('rules').value) {
    try {
      open(madeRecord({ side, level, seed: randomSeed(), rules }));
    } catch (error) {
      explain(words.say('noPuzzle', { grade: words.grade(level), side: words.size({ side, rules }), reason: error.message }));
    }
  }

  function dailyPuzzle(date = P.isoDate(new Date())) {
    const day = P.dailyPuzzle(date);
    open(madeRecord(day, 'daily', day.daily));
  }

  function dailyTango(date = P.isoDate(new Date())) {
    const day = P.dailyTango(date);
    open(madeRecord(day, 'tango', day.daily));
  }

  function randomSeed() {
    const draw = crypto.getRandomValues(new Uint32Array(2));
    return (draw[0] & 0x1fffff) * 2 ** 32 + draw[1];  // below 2^53
  }

  // What the address names, opened: true when it named a puzzle.
  function openAddress() {
    const named = P.parseAddress(location.hash);
    if (!named) return false;
    try {
      if (named.fault) throw new Error(named.fault);
      if (named.made) open(madeRecord(named.made));
      else if (named.daily) dailyPuzzle(named.daily);
      else if (named.tango) dailyTango(named.tango);
      else if (named.givens !== undefined) {
        const record = P.enteredRecord(named.givens, zerone, words);
        if (typeof record === 'string') throw new Error(record);
        open(record);
      } else return false;
      return true;
    } catch (error) {
      newPuzzle(kDefault.side, kDefault.level);
      explain(words.say('badLink', { reason: error.message }));
      return true;
    }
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
      rules: (n, of) => {
        lessonStep = null;
        showLessonText(n, of, words.say('lessonRules'));
        $('lesson-next').hidden = false;
      },
      step: (step, n, of) => {
        lessonStep = step;
        game = new P.Game({ puzzle: step.puzzle, solution: step.solution, side: step.side, level: step.level,
                            kind: 'lesson', key: 'lesson', step: n, steps: of });
        game.board = step.board;
        hints.forget();
        show();
        view.mark('hint-cell', [step.hint.cell]);
        view.mark('hint-reason', step.hint.because);
        showLessonText(n, of, `${words.say('lessonTry')} ${words.step(step.hint)}`);
        $('lesson-next').hidden = true;
        view.moveFocus(step.hint.cell[0] * step.side + step.hint.cell[1], true);
      },
      done: () => {
        $('lesson-box').hidden = true;
        settings.lessonSeen = true;
        saved.storeSettings(settings);
        lessonStep = null;
        newPuzzle(6, 1);
        explain(words.say('lessonDone'));
      },
    });
    menu.close();
    lesson.start();
  }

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
    document.body.classList.toggle('tiles-symbols', settings.tiles === 'symbols');
    document.body.classList.toggle('no-counts', !settings.counts);
    if (view) view.otherDigit = settings.otherDigit;
  }

  function changeSetting(name, value) {
    settings[name] = value;
    saved.storeSettings(settings);
    applySettings();
    if (name === 'language') {
      words.use(value);
      translatePage();
      menu.listGames();
      menu.listStats();
      if (game) show();
    } else if (game) {
      redraw();
    }
  }

  async function share() {
    const url = location.href;
    try {
      await navigator.clipboard.writeText(url);
      explain(words.say('linkCopied', { url }));
    } catch {
      explain(words.say('linkShown', { url }));  // no clipboard here (a page from a folder, a refusal)
    }
    menu.close();
  }

  // Start ----------------------------------------------------------------

  // A second of play: none while the game is solved, the tab hidden or the
  // menu over the board.
  function tick() {
    if (!game || game.solved || document.hidden || menu.isOpen || game.record.kind === 'lesson') return;
    game.elapsed += 1;
    $('timer').textContent = P.clock(game.elapsed);
    if (game.elapsed % 5 === 0) store();
  }

  function keys(event) {
    if (event.target.closest('textarea, input, select, dialog') || !$('panel').hidden) {
      if (event.key === 'Escape' && menu.isOpen) menu.close();
      return;
    }
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    if ((control && key === 'z' && !event.shiftKey) || (!control && key === 'u')) moved(game.undo());
    else if ((control && (key === 'y' || (key === 'z' && event.shiftKey))) || (!control && key === 'r')) moved(game.redo());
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
    $('menu').onclick = () => (menu.isOpen ? menu.close() : menu.open());
    $('close').onclick = () => menu.close();
    $('new').onclick = menu.played(() => newPuzzle());
    $('daily').onclick = menu.played(() => dailyPuzzle());
    $('daily-tango').onclick = menu.played(() => dailyTango());
    $('next').onclick = () => {
      if (game.record.kind === 'site') {
        const at = catalogue.puzzles.findIndex((p) => p.index === game.record.number);
        location.hash = String(catalogue.puzzles[(at + 1) % catalogue.puzzles.length].index);
      } else {
        const same = game.record.kind === 'new';
        newPuzzle(game.side, same ? game.record.level : Number($('grade').value),
          same ? game.record.rules ?? 'classic' : $('rules').value);
      }
      view.moveFocus(0, true);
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
      lesson.stop();
      $('lesson-box').hidden = true;
      settings.lessonSeen = true;
      saved.storeSettings(settings);
      lessonStep = null;
      const current = saved.current();
      if (!current || !openSaved(current)) newPuzzle();
    };
    $('share').onclick = share;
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
    const current = saved.current();
    if (current && openSaved(current)) return;
    newPuzzle(kDefault.side, kDefault.level);
    if (!settings.lessonSeen) explain(words.say('welcome'));
  });
})();
