// Hints and checks: the library's next step, its mistakes or its rule
// breaks for the board in progress, marked on the board and said in the
// player's words; a second press of Hint fills the step's cell in. It reads
// the player's state through `player` ({game(), view(), words, zerone,
// settings, boardText(cells), redraw(), moved(changed, k, digit),
// explain(text)}).
(function (exports) {
  'use strict';

  class Hints {
    constructor(player) {
      this.player = player;
      this.pending = null;  // the step a second press of Hint fills: {board, k, digit}
    }

    // The board changed: a step shown before is no longer the one to fill.
    forget() { this.pending = null; }

    hint() {
      const { words, zerone } = this.player, game = this.player.game(), view = this.player.view();
      if (this.pending && this.pending.board === game.board) {
        const { k, digit } = this.pending;
        this.player.moved(game.set(k, String(digit)), k, String(digit));
        view.moveFocus(k);
        return;
      }
      const answer = zerone.hint(this.player.boardText(game.record.puzzle), this.player.boardText());
      this.player.redraw();
      if (answer.kind === 'step') {
        const [row, column] = answer.cell;
        view.mark('hint-cell', [answer.cell]);
        view.mark('hint-reason', answer.because);
        view.markSigns(answer.signs ?? []);
        this.pending = { board: game.board, k: row * game.width + column, digit: answer.digit };
        game.hints += 1;  // a step shown: the solve is helped, whether the person or the second press fills it
        this.player.explain(`${words.technique(answer.technique)}: ${words.step(answer)} ${words.say('hintAgain')}`);
      } else if (answer.kind === 'mistake') {
        view.mark('mistake', answer.cells);
        game.foundWrong(answer.cells);
        this.player.explain(words.say('mistakes', { cells: words.cells(answer.cells), n: answer.cells.length }));
      } else if (answer.kind === 'several-solutions') {
        this.explainWithoutOneSolution();
      } else if (answer.kind === 'broken' && answer.broken) {
        view.mark('broken', answer.broken.cells);
        this.player.explain(words.rule(answer.broken));
      } else if (answer.kind === 'no-solution') {
        this.player.explain(words.say('noSolution'));
      } else {
        this.player.explain(words.say('solved'));
      }
    }

    // With several solutions there is no one answer to compare with: what
    // can still be shown are the rules broken and the digits since which the
    // board has no solution at all.
    explainWithoutOneSolution() {
      const { words, zerone } = this.player, game = this.player.game(), view = this.player.view();
      const checked = zerone.check(this.player.boardText());
      if (checked.broken.length > 0) {
        for (const broken of checked.broken) view.mark('broken', broken.cells);
        this.player.explain(words.rule(checked.broken[0]));
        return;
      }
      if (zerone.solve(this.player.boardText()).solutions > 0) {
        this.player.explain(words.say('severalHint'));
        return;
      }
      let last = game.record.puzzle;  // the latest board in the history that still had a solution
      for (let k = game.past.length - 1; k >= 0; --k)
        if (zerone.solve(this.player.boardText(game.past[k])).solutions > 0) {
          last = game.past[k];
          break;
        }
      const cells = [];
      for (let k = 0; k < game.board.length; ++k)
        if (game.board[k] !== last[k] && game.board[k] !== '.') cells.push([Math.floor(k / game.width), k % game.width]);
      view.mark('mistake', cells);
      this.player.explain(words.say('noSolutionNow', { cells: words.cells(cells), n: cells.length }));
    }

    check() {
      const { words, zerone, settings } = this.player, game = this.player.game(), view = this.player.view();
      this.player.redraw();
      // Rule breaks are marked by redraw, unless they wait for Check.
      if (!settings.instantMarks)
        for (const broken of zerone.check(this.player.boardText()).broken) view.mark('broken', broken.cells);
      const answer = zerone.hint(this.player.boardText(game.record.puzzle), this.player.boardText());
      if (answer.kind === 'mistake') {
        view.mark('mistake', answer.cells);
        game.foundWrong(answer.cells);
        this.player.explain(words.say('mistakesMarked', { n: answer.cells.length }));
      } else if (answer.kind === 'step' || answer.kind === 'solved') {
        this.player.explain(words.say('noMistakes'));
      } else if (answer.kind === 'several-solutions') {
        this.explainWithoutOneSolution();
      } else if (answer.broken) {
        this.player.explain(words.rule(answer.broken));
      } else {
        this.player.explain(words.say('noSolution'));
      }
    }
  }

  exports.Hints = Hints;
})(window.ZeronePlayer ??= {});
