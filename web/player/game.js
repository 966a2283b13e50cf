// A game in progress: the puzzle, the person's digits, the moves to undo
// and redo, the save points and the time played. Plain data, no page: the
// player draws it, stores it and asks the library about it.
(function (exports) {
  'use strict';

  const kMostMoves = 5000;  // enough for any board; the oldest moves go first

  class Game {
    // `record`: {puzzle, side, level, solution, kind ('new', 'daily',
    // 'tango', 'entered' or 'site'), key, and what names it: seed, daily,
    // number}; a board of another rule set besides has its width, height,
    // rules ('repeat', 'tango') and `board`, the library's text of it,
    // which holds its signs. The library reads either; the game keeps cells.
    constructor(record, saved) {
      this.record = record;
      const side = Math.round(Math.sqrt(record.puzzle.length));
      this.width = record.width ?? side;
      this.height = record.height ?? side;
      this.side = this.width;
      this.board = saved?.board ?? record.puzzle;
      this.past = saved?.past ?? [];      // boards before each move, oldest first
      this.future = saved?.future ?? [];  // boards undone, the next redo last
      this.savePoints = saved?.savePoints ?? [];
      this.elapsed = saved?.elapsed ?? 0;  // seconds played
      this.solved = saved?.solved ?? false;
      this.hints = saved?.hints ?? 0;          // steps shown or filled in: a solve with any is assisted
      this.mistakes = saved?.mistakes ?? [];   // cells a check or hint found wrong, each once
    }

    get assisted() { return this.hints > 0; }

    // Cells ([row, column]) found to differ from the solution, counted once each.
    foundWrong(cells) {
      for (const [row, column] of cells) {
        const k = row * this.width + column;
        if (!this.mistakes.includes(k)) this.mistakes.push(k);
      }
    }

    given(k) { return this.record.puzzle[k] !== '.'; }

    digit(k) { return this.board[k]; }
    complete() { return !this.board.includes('.'); }

    // The board with cell k set to `digit` ('0', '1' or '.'); false when
    // nothing changed (a given, or the same digit).
    set(k, digit) {
      if (this.given(k) || this.board[k] === digit) return false;
      return this.replace(this.board.slice(0, k) + digit + this.board.slice(k + 1));
    }

    // Empty, 0, 1, empty: what a click does.
    cycle(k) { return this.set(k, { '.': '0', 0: '1', 1: '.' }[this.board[k]]); }

    // A move to any board, undone as one. A solved board is locked.
    replace(board) {
      if (board === this.board || this.solved) return false;
      this.past.push(this.board);
      if (this.past.length > kMostMoves) this.past.shift();
      this.future = [];
      this.board = board;
      return true;
    }

    undo() {
      if (this.past.length === 0 || this.solved) return false;
      this.future.push(this.board);
      this.board = this.past.pop();
      return true;
    }

    redo() {
      if (this.future.length === 0 || this.solved) return false;
      this.past.push(this.board);
      this.board = this.future.pop();
      return true;
    }

    // A save point: the board to come back to after trying a digit.
    save() { this.savePoints.push(this.board); }

    // Back to the last save point, as a move that undo takes back.
    restore() {
      if (this.savePoints.length === 0) return false;
      this.replace(this.savePoints.pop());
      return true;
    }

    restart() { return this.replace(this.record.puzzle); }

    // What the browser keeps across reloads: a solved game its record and
    // final board alone; a game in progress its moves as the cells each
    // changed (a few characters a move, not a board), undone moves too.
    toJSON() {
      const { record, board, elapsed, hints, mistakes } = this;
      if (this.solved) return { record, board, elapsed, hints, mistakes, solved: true };
      return {
        record, board, moves: changes(this.past, board), undone: changes(this.future, board),
        savePoints: this.savePoints, elapsed, hints, mistakes, solved: false,
      };
    }

    // A game kept by toJSON, or by an earlier player as whole boards; null
    // for what is none.
    static fromJSON(saved) {
      if (!saved || typeof saved.record?.puzzle !== 'string' || typeof saved.board !== 'string' ||
          saved.board.length !== saved.record.puzzle.length)
        return null;
      const game = new Game(saved.record, saved);
      if (!Number.isSafeInteger(game.hints)) game.hints = 0;
      if (!Array.isArray(game.mistakes)) game.mistakes = [];
      if (Array.isArray(saved.moves)) game.past = replayed(saved.moves, saved.board);
      if (Array.isArray(saved.undone)) game.future = replayed(saved.undone, saved.board);
      return game;
    }
  }

  // A history of boards (the latest last) as what each changed of the one
  // after it (the last of `board`): "12=0,13=." sets cell 12 to 0 and
  // empties cell 13.
  function changes(history, board) {
    const changed = [];
    let after = board;
    for (let i = history.length - 1; i >= 0; --i) {
      const before = history[i], cells = [];
      for (let k = 0; k < before.length; ++k) if (before[k] !== after[k]) cells.push(`${k}=${before[k]}`);
      changed.push(cells.join(','));
      after = before;
    }
    return changed.reverse();
  }

  // The boards `changes` wrote, back from `board`; what does not read as
  // changes of its cells is left out, with the history before it.
  function replayed(changed, board) {
    const history = [];
    let after = board;
    for (let i = changed.length - 1; i >= 0; --i) {
      if (typeof changed[i] !== 'string') break;
      const cells = [...after];
      const valid = changed[i] === '' || changed[i].split(',').every((cell) => {
        const [, k, digit] = /^(\d+)=([01.])$/.exec(cell) ?? [];
        if (k === undefined || Number(k) >= cells.length) return false;
        cells[Number(k)] = digit;
        return true;
      });
      if (!valid) break;
      after = cells.join('');
      history.push(after);
    }
    return history.reverse();
  }

  // "1:05", "12:00", "1:02:03".
  function clock(seconds) {
    const s = Math.floor(seconds % 60), m = Math.floor(seconds / 60) % 60, h = Math.floor(seconds / 3600);
    const two = (n) => String(n).padStart(2, '0');
    return h > 0 ? `${h}:${two(m)}:${two(s)}` : `${m}:${two(s)}`;
  }

  exports.Game = Game;
  exports.clock = clock;
})(window.ZeronePlayer ??= {});
