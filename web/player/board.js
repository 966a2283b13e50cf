// The board on the page: an ARIA grid of cells, with the counts of 0s and
// 1s beside each row and under each column. It draws what it is told and
// turns clicks, taps and keys into requests; it knows no rules.
(function (exports) {
  'use strict';

  // Marks, each its own look without colour (player.css) and its own word
  // in a cell's label: the cell a hint fills, the cells that show why, the
  // cells that break a rule, and the digits that differ from the solution.
  const kMarks = { 'hint-cell': 'hintTarget', 'hint-reason': 'reason', broken: null, mistake: 'mistake' };
  const kSymbols = { 0: '☀', 1: '☾' };  // Tango's sun and moon
  const kLongPress = 450;  // milliseconds a finger rests for the other digit

  class BoardView {
    // `on`: {cycle(k), cycleBack(k), set(k, digit)}; `words`: the page's Words.
    constructor(table, on, words) {
      this.table = table;
      this.on = on;
      this.words = words;
      this.side = 0;
      this.focus = 0;
      this.otherDigit = true;  // right click and long press cycle 1 first
      this.locked = false;
      table.addEventListener('click', (event) => {
        const k = this.cellOf(event);
        if (k === null) return;
        if (this.pressedLong) {  // the long press placed its digit
          this.pressedLong = false;
          return;
        }
        this.moveFocus(k);
        this.on.cycle(k);
      });
      table.addEventListener('contextmenu', (event) => {
        const k = this.cellOf(event);
        if (k === null || !this.otherDigit) return;
        event.preventDefault();
        if (this.pressedLong) return;  // a long press already placed it
        this.moveFocus(k);
        this.on.cycleBack(k);
      });
      table.addEventListener('touchstart', (event) => {
        const k = this.cellOf(event);
        this.pressedLong = false;
        clearTimeout(this.pressTimer);
        if (k === null || !this.otherDigit) return;
        this.pressTimer = setTimeout(() => {
          this.pressedLong = true;
          this.moveFocus(k);
          this.on.cycleBack(k);
        }, kLongPress);
      }, { passive: true });
      for (const end of ['touchend', 'touchmove', 'touchcancel'])
        table.addEventListener(end, () => clearTimeout(this.pressTimer), { passive: true });
      table.addEventListener('keydown', (event) => this.key(event));
    }

    cellOf(event) {
      const cell = event.target.closest?.('[data-k]');
      return cell ? Number(cell.dataset.k) : null;
    }

    // A new board of `width` x `height` (`height` the same when not
    // given), givens from `puzzle`, signs ({first, second, kind}) drawn on
    // the edges they join.
    build(width, puzzle, height = width, signs = []) {
      this.side = width;  // cells in a row
      this.height = height;
      this.puzzle = puzzle;
      this.focus = Math.min(this.focus, width * height - 1);
      this.table.replaceChildren();
      const box = this.table.closest('.board-box');
      box?.style.setProperty('--columns', width);
      box?.style.setProperty('--rows', height);
      if (box) box.dataset.digits = Math.max(width, height) >= 10 ? 2 : 1;  // the widest count, in digits
      this.table.setAttribute('aria-rowcount', height + 1);
      this.table.setAttribute('aria-colcount', width + 1);
      this.cells = [];
      this.rowCounts = [];
      this.signs = new Map();  // k to its signs right and below: [{side, kind, span}]
      for (const { first: [row, column], second, kind } of signs) {
        const k = row * width + column;
        if (!this.signs.has(k)) this.signs.set(k, []);
        this.signs.get(k).push({ side: second[0] === row ? 'right' : 'below', kind, at: second });
      }
      for (let row = 0; row < height; ++row) {
        const tr = this.table.insertRow();
        tr.setAttribute('role', 'row');
        for (let column = 0; column < width; ++column) {
          const k = row * width + column;
          const td = tr.insertCell();
          td.setAttribute('role', 'gridcell');
          td.dataset.k = k;
          td.tabIndex = k === this.focus ? 0 : -1;
          td.append(document.createTextNode(''));  // the digit; signs after it
          for (const sign of this.signs.get(k) ?? []) {
            sign.span = td.appendChild(document.createElement('span'));
            // Drawn by the style sheet, so that the cell's text is its digit alone; the label names the sign.
            sign.span.className = `sign ${sign.side} ${sign.kind === '=' ? 'same' : 'differs'}`;
            sign.span.setAttribute('aria-hidden', 'true');
            td.classList.add('signed');
          }
          if (puzzle[k] !== '.') {
            td.classList.add('given');
            td.setAttribute('aria-readonly', 'true');
          }
          this.cells.push(td);
        }
        this.rowCounts.push(countCell(tr.insertCell(), 'rowheader'));
      }
      const totals = this.table.insertRow();
      totals.setAttribute('role', 'row');
      totals.className = 'counts';
      this.columnCounts = [];
      for (let column = 0; column < width; ++column) this.columnCounts.push(countCell(totals.insertCell(), 'columnheader'));
      // The corner names the two lines of the columns' counts.
      const corner = totals.insertCell();
      corner.className = 'count corner';
      corner.setAttribute('aria-hidden', 'true');
      this.legend = [0, 1].map(() => corner.appendChild(document.createElement('span')));
    }

    // Digits and counts of `board`; marks cleared.
    draw(board) {
      const width = this.side, height = this.height;
      this.board = board;
      this.marked = new Map();  // k to the marks on it
      for (let k = 0; k < width * height; ++k) {
        const td = this.cells[k], digit = board[k];
        td.firstChild.nodeValue = digit === '.' ? '' : this.words.symbols ? kSymbols[digit] : digit;
        td.dataset.digit = digit;
        td.classList.remove(...Object.keys(kMarks));
        this.label(k);
      }
      for (const signs of this.signs.values()) for (const sign of signs) sign.span.classList.remove('hint-reason');
      const symbols = this.words.symbols;
      this.legend[0].textContent = symbols ? '☀' : this.words.say('zerosShort');
      this.legend[1].textContent = symbols ? '☾' : this.words.say('onesShort');
      for (let row = 0; row < height; ++row) {
        let digits = '';
        for (let column = 0; column < width; ++column) digits += board[row * width + column];
        showCounts(this.rowCounts[row], digits, width, this.words.line(true, row, true), this.words);
      }
      for (let column = 0; column < width; ++column) {
        let digits = '';
        for (let row = 0; row < height; ++row) digits += board[row * width + column];
        showCounts(this.columnCounts[column], digits, height, this.words.line(false, column, true), this.words);
      }
      this.table.setAttribute('aria-readonly', String(this.locked));
    }

    // "row 3, column 5, 1, given, mistake"
    label(k) {
      const side = this.side, digit = this.board[k];
      const parts = [this.words.cell([Math.floor(k / side), k % side]),
                     digit === '.' ? this.words.say('empty') : this.words.digit(digit)];
      if (this.puzzle[k] !== '.') parts.push(this.words.say('given'));
      for (const sign of this.signs.get(k) ?? [])
        parts.push(this.words.say(`${sign.kind === '=' ? 'same' : 'differs'}${sign.side === 'right' ? 'Right' : 'Below'}`));
      for (const mark of this.marked.get(k) ?? []) if (kMarks[mark]) parts.push(this.words.say(kMarks[mark]));
      this.cells[k].setAttribute('aria-label', parts.join(', '));
    }

    // Marks a mark on cells given as [row, column].
    mark(name, cells) {
      for (const [row, column] of cells) {
        const k = row * this.side + column;
        this.cells[k].classList.add(name);
        if (!this.marked.has(k)) this.marked.set(k, new Set());
        this.marked.get(k).add(name);
        this.label(k);
      }
    }

    // Marks the signs ([[row, column], [row, column]] pairs) that show a step.
    markSigns(pairs) {
      for (const [[row, column], second] of pairs)
        for (const sign of this.signs.get(row * this.side + column) ?? [])
          if (sign.at[0] === second[0] && sign.at[1] === second[1]) sign.span.classList.add('hint-reason');
    }

    moveFocus(k, focus = false) {
      this.cells[this.focus].tabIndex = -1;
      this.focus = k;
      this.cells[k].tabIndex = 0;
      if (focus) this.cells[k].focus();
    }

    key(event) {
      const side = this.side, height = this.height, k = this.focus, row = Math.floor(k / side), column = k % side;
      const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
      const control = event.ctrlKey || event.metaKey;
      let handled = true;
      if (moves[event.key]) {
        const [dr, dc] = moves[event.key];
        const r = Math.min(height - 1, Math.max(0, row + dr)), c = Math.min(side - 1, Math.max(0, column + dc));
        this.moveFocus(r * side + c, true);
      } else if (event.key === 'Home' || event.key === 'End') {
        this.moveFocus(row * side + (event.key === 'Home' ? 0 : side - 1), true);
      } else if (!control && (event.key === '0' || event.key === '1')) {
        this.on.set(k, event.key);
      } else if (!control && [' ', 'Backspace', 'Delete'].includes(event.key)) {
        this.on.set(k, '.');
      } else if (!control && event.key === 'Enter') {
        this.on.cycle(k);
      } else {
        handled = false;  // undo and redo are the page's keys
      }
      if (handled) event.preventDefault();
    }
  }

  function countCell(td, role) {
    td.setAttribute('role', role);
    td.className = 'count';
    const zeros = td.appendChild(document.createElement('span'));
    zeros.className = 'zeros';
    zeros.setAttribute('aria-hidden', 'true');
    const ones = td.appendChild(document.createElement('span'));
    ones.className = 'ones';
    ones.setAttribute('aria-hidden', 'true');
    return td;
  }

  // How many 0s and 1s the line holds: full at half the line, over past it.
  function showCounts(td, digits, side, line, words) {
    const half = side / 2, counts = [];
    for (const [span, digit] of [[td.firstChild, '0'], [td.lastChild, '1']]) {
      const count = digits.split(digit).length - 1;
      counts.push(count);
      span.textContent = count;
      span.classList.toggle('full', count === half);
      span.classList.toggle('over', count > half);
    }
    td.setAttribute('aria-label', words.say('countsOf', { line, zeros: counts[0], ones: counts[1] }));
  }

  exports.BoardView = BoardView;
})(window.ZeronePlayer ??= {});
