// The player: new puzzles, puzzles of the day, pasted puzzles and a
// catalogue's puzzles, played with hints, checks, undo and save points.
// Rules, hints and puzzles come from the library (zerone.js); this page
// draws, takes input and keeps the game in the browser's storage.
(function () {
  'use strict';

  const { Game, BoardView, plainWords, clock } = window.ZeronePlayer;
  const $ = (id) => document.getElementById(id);
  const kStorage = 'zerone.player';
  // A site's puzzles, when the page is one (catalogue.js sets them).
  const catalogue = window.zeroneCatalogue ?? null;

  let zerone = null;       // the library, once it runs
  let game = null;
  let pendingHint = null;  // the step a second press of Hint fills: {board, k, digit}
  let view = null;

  // A site keeps each of its puzzles apart; the player, the game in play.
  function storageKey() {
    return catalogue ? `${kStorage}.${catalogue.name}.${game?.record.key ?? cataloguePuzzle().key}` : kStorage;
  }

  function store() {
    try {
      localStorage.setItem(storageKey(), JSON.stringify(game));
    } catch {
      // Private windows and full storage: the game goes on unsaved.
    }
  }

  function stored() {
    try {
      return Game.fromJSON(JSON.parse(localStorage.getItem(storageKey())));
    } catch {
      return null;
    }
  }

  function say(text) { $('status').textContent = text; }
  function explain(text) { $('explain').textContent = text; }

  function start(record) {
    game = new Game(record);
    pendingHint = null;
    show();
    store();
    view.moveFocus(0);
  }

  function show() {
    view.build(game.side, game.record.puzzle);
    $('title').textContent = game.record.title;
    redraw();
  }

  // The board as it stands: digits, counts, rule breaks, and whether it is done.
  function redraw() {
    view.draw(game.board, game.record.puzzle);
    $('undo').disabled = game.past.length === 0;
    $('redo').disabled = game.future.length === 0;
    $('restore').disabled = game.savePoints.length === 0;
    $('timer').textContent = clock(game.elapsed);
    const checked = zerone.check(game.board);
    for (const broken of checked.broken) view.mark('broken', broken.cells);
    game.solved = checked.complete && checked.broken.length === 0;
    document.body.classList.toggle('solved', game.solved);
    if (game.solved) say('Solved');
    else if (checked.broken.length > 0) say(plainWords(checked.broken[0].text));
    else say('');
  }

  function moved(changed) {
    if (!changed) return;
    pendingHint = null;
    explain('');
    redraw();
    store();
  }

  function newPuzzle(seed, title) {
    const side = Number($('side').value), grade = $('grade').value;
    try {
      const made = zerone.newPuzzle({ side, grade, seed });
      start({ ...made, title: `${title}: ${side}×${side}, ${made.grade}` });
      explain('');
    } catch (error) {
      explain(`No ${grade} puzzle of side ${side}: ${error.message}. Try another grade or side.`);
    }
  }

  function randomSeed() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return (words[0] & 0x1fffff) * 2 ** 32 + words[1];  // below 2^53
  }

  // The same puzzle for everyone on a given day (the local date), side and grade.
  function dailySeed(date) {
    return date.getFullYear() * 10000 + (date.getMonth() + 1) * 100 + date.getDate();
  }

  function isoDate(date) {
    const two = (n) => String(n).padStart(2, '0');
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
  }

  function playPasted() {
    const message = $('paste-error');
    message.textContent = '';
    let board, grading;
    try {
      board = zerone.read($('pasted').value).board;
      grading = zerone.grade(board);
    } catch (error) {
      message.textContent = `That is not a puzzle: ${error.message}.`;
      return;
    }
    if (grading.broken) {
      message.textContent = `That puzzle breaks a rule: ${plainWords(grading.broken.text)}`;
      return;
    }
    if (grading.solutions === 0) {
      message.textContent = 'That puzzle has no solution.';
      return;
    }
    const side = Math.round(Math.sqrt(board.length));
    const several = grading.solutions > 1 ? ', several solutions' : '';
    $('paste').hidden = true;
    start({ puzzle: board, side, grade: grading.grade, level: grading.level,
            title: `Entered: ${side}×${side}, ${grading.grade}${several}` });
    if (several) explain('This puzzle has more than one solution: hints point out rule breaks only.');
  }

  function hint() {
    if (pendingHint && pendingHint.board === game.board) {
      const { k, digit } = pendingHint;
      moved(game.set(k, String(digit)));
      view.moveFocus(k);
      return;
    }
    const answer = zerone.hint(game.record.puzzle, game.board);
    redraw();
    if (answer.kind === 'step') {
      const [row, column] = answer.cell;
      view.mark('hint-cell', [answer.cell]);
      view.mark('hint-reason', answer.because);
      pendingHint = { board: game.board, k: row * game.side + column, digit: answer.digit };
      const technique = answer.technique[0].toUpperCase() + answer.technique.slice(1);
      explain(`${technique}: ${plainWords(answer.text)} Press Hint again to fill it in.`);
    } else if (answer.kind === 'mistake') {
      view.mark('mistake', answer.cells);
      explain(`${plainWords(answer.text)} Undo, or clear them.`);
    } else {
      explain(plainWords(answer.text));
    }
  }

  function check() {
    redraw();
    const answer = zerone.hint(game.record.puzzle, game.board);
    if (answer.kind === 'mistake') {
      view.mark('mistake', answer.cells);
      const n = answer.cells.length;
      explain(`${n} ${n === 1 ? 'digit differs' : 'digits differ'} from the solution: marked.`);
    } else if (answer.kind === 'step' || answer.kind === 'solved') {
      explain(game.solved ? 'Solved.' : 'No mistakes so far.');
    } else {
      explain(plainWords(answer.text));
    }
  }

  function tick() {
    if (!game || game.solved || document.hidden) return;
    game.elapsed += 1;
    $('timer').textContent = clock(game.elapsed);
    if (game.elapsed % 5 === 0) store();
  }

  function keys(event) {
    if (event.target.closest('textarea, input, select')) return;
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    if ((control && key === 'z' && !event.shiftKey) || (!control && key === 'u')) moved(game.undo());
    else if ((control && (key === 'y' || (key === 'z' && event.shiftKey))) || (!control && key === 'r')) moved(game.redo());
    else return;
    event.preventDefault();
  }

  function fillChoices() {
    const side = $('side');
    for (let s = 6; s <= 20; s += 2) side.add(new Option(`${s}×${s}`, s, s === 10, s === 10));
    const grade = $('grade');
    for (const level of zerone.scale().filter((level) => !level.guessing))
      grade.add(new Option(level.grade, level.grade, level.level === 3, level.level === 3));
  }

  // A site's puzzle, by its number in the address: play.html#7.
  function cataloguePuzzle() {
    const number = Number(location.hash.slice(1));
    const entry = catalogue.puzzles.find((p) => p.index === number) ?? catalogue.puzzles[0];
    return { ...entry, key: entry.index,
             title: `${catalogue.name}, puzzle ${entry.index}: ${entry.side}×${entry.side}, ${entry.grade}` };
  }

  function openCatalogue() {
    const record = cataloguePuzzle();
    game = null;
    const saved = stored();
    game = saved && saved.record.key === record.key && saved.record.puzzle === record.puzzle ? saved : new Game(record);
    pendingHint = null;
    show();
    store();
  }

  function wire() {
    view = new BoardView($('board'), {
      cycle: (k) => moved(game.cycle(k)),
      set: (k, digit) => moved(game.set(k, digit)),
    });
    $('new').onclick = () => newPuzzle(randomSeed(), 'New');
    $('daily').onclick = () => {
      const today = new Date();
      newPuzzle(dailySeed(today), `Puzzle of the day ${isoDate(today)}`);
    };
    $('enter').onclick = () => {
      $('paste').hidden = false;
      $('paste-error').textContent = '';
      $('pasted').focus();
    };
    $('play').onclick = playPasted;
    $('cancel').onclick = () => { $('paste').hidden = true; };
    $('hint').onclick = hint;
    $('check').onclick = check;
    $('undo').onclick = () => moved(game.undo());
    $('redo').onclick = () => moved(game.redo());
    $('save').onclick = () => {
      game.save();
      store();
      redraw();
      explain('Save point set: try a digit, then go back to it if it fails.');
    };
    $('restore').onclick = () => moved(game.restore());
    $('restart').onclick = () => moved(game.restart());
    document.addEventListener('keydown', keys);
    window.addEventListener('hashchange', () => catalogue && openCatalogue());
    window.addEventListener('pagehide', () => game && store());
    setInterval(tick, 1000);
  }

  createZerone().then((library) => {
    zerone = library;
    wire();
    if (catalogue) {
      $('setup').hidden = true;
      $('site-link').hidden = false;
      openCatalogue();
      return;
    }
    fillChoices();
    game = stored();
    if (game) show();
    else newPuzzle(randomSeed(), 'New');
  });
})();
