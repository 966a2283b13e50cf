// The board on the page: an ARIA grid of cells, with the counts of 0s and
// 1s beside each row and under each column. It draws what it is told and
// turns clicks, taps and keys into requests; it knows no rules.
(function (exports) {
  'use strict';

  // Marks, each its own look without colour (player.css): the cell a hint
  // fills, the cells that show why, the cells that break a rule, and the
  // digits that differ from the solution.
  const kMarks = ['hint-cell', 'hint-reason', 'broken', 'mistake'];

  class BoardView {
    // `on`: {cycle(k), set(k, digit), undo(), redo()}.
    constructor(table, on) {
      this.table = table;
      this.on = on;
      this.side = 0;
      this.focus = 0;
      table.addEventListener('click', (event) => {
        const cell = event.target.closest('[data-k]');
        if (!cell) return;
        this.moveFocus(Number(cell.dataset.k));
        this.on.cycle(Number(cell.dataset.k));
      });
      table.addEventListener('keydown', (event) => this.key(event));
    }

    // A new board of `side`, givens from `puzzle`.
    build(side, puzzle) {
      this.side = side;
      this.focus = Math.min(this.focus, side * side - 1);
      this.table.replaceChildren();
      this.table.style.setProperty('--side', side);
      this.table.setAttribute('aria-rowcount', side);
      this.table.setAttribute('aria-colcount', side);
      this.cells = [];
      this.rowCounts = [];
      for (let row = 0; row < side; ++row) {
        const tr = this.table.insertRow();
        tr.setAttribute('role', 'row');
        for (let column = 0; column < side; ++column) {
          const k = row * side + column;
          const td = tr.insertCell();
          td.setAttribute('role', 'gridcell');
          td.dataset.k = k;
          td.tabIndex = k === this.focus ? 0 : -1;
          if (puzzle[k] !== '.') td.classList.add('given');
          this.cells.push(td);
        }
        this.rowCounts.push(countCell(tr.insertCell()));
      }
      const totals = this.table.insertRow();
      totals.setAttribute('aria-hidden', 'true');
      totals.className = 'counts';
      this.columnCounts = [];
      for (let column = 0; column < side; ++column) this.columnCounts.push(countCell(totals.insertCell()));
      totals.insertCell();
    }

    // Digits and counts of `board`; marks cleared.
    draw(board, puzzle) {
      const side = this.side;
      for (let k = 0; k < side * side; ++k) {
        const td = this.cells[k], digit = board[k];
        td.textContent = digit === '.' ? '' : digit;
        const state = digit === '.' ? 'empty' : puzzle[k] !== '.' ? `${digit}, given` : digit;
        td.setAttribute('aria-label', `row ${Math.floor(k / side) + 1}, column ${(k % side) + 1}, ${state}`);
        td.classList.remove(...kMarks);
      }
      for (let line = 0; line < side; ++line) {
        let rowDigits = '', columnDigits = '';
        for (let k = 0; k < side; ++k) {
          rowDigits += board[line * side + k];
          columnDigits += board[k * side + line];
        }
        showCounts(this.rowCounts[line], rowDigits, side);
        showCounts(this.columnCounts[line], columnDigits, side);
      }
    }

    // Marks a mark on cells given as [row, column].
    mark(name, cells) {
      for (const [row, column] of cells) this.cells[row * this.side + column].classList.add(name);
    }

    moveFocus(k, focus = false) {
      this.cells[this.focus].tabIndex = -1;
      this.focus = k;
      this.cells[k].tabIndex = 0;
      if (focus) this.cells[k].focus();
    }

    key(event) {
      const side = this.side, k = this.focus, row = Math.floor(k / side), column = k % side;
      const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
      const control = event.ctrlKey || event.metaKey;
      let handled = true;
      if (moves[event.key]) {
        const [dr, dc] = moves[event.key];
        const r = Math.min(side - 1, Math.max(0, row + dr)), c = Math.min(side - 1, Math.max(0, column + dc));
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

  function countCell(td) {
    td.setAttribute('aria-hidden', 'true');
    td.className = 'count';
    td.innerHTML = '<span class="zeros"></span><span class="ones"></span>';
    return td;
  }

  // How many 0s and 1s the line holds: full at half the line, over past it.
  function showCounts(td, digits, side) {
    const half = side / 2;
    for (const [span, digit] of [[td.firstChild, '0'], [td.lastChild, '1']]) {
      const count = digits.split(digit).length - 1;
      span.textContent = count;
      span.classList.toggle('full', count === half);
      span.classList.toggle('over', count > half);
    }
  }

  exports.BoardView = BoardView;
})(window.ZeronePlayer ??= {});
