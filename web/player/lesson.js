// The first lesson: the rules, then one step of each of the first
// techniques (pair, sandwich, half, count, distinct lines), each on a
// small board where the library's own next hint is that technique. The
// player places the digit; the lesson says whether it was the one.
(function (exports) {
  'use strict';

  // A technique, the grade whose puzzles need it, and the side to show it on.
  const kTechniques = [
    { technique: 'pair', level: 1, side: 6 }, { technique: 'sandwich', level: 1, side: 6 },
    { technique: 'half', level: 2, side: 6 }, { technique: 'count', level: 3, side: 6 },
    { technique: 'distinct', level: 4, side: 6 },
  ];
  const kSeeds = 40;  // puzzles tried for each technique; the first that shows it serves

  // A board on which the next hint is `technique`: following the hints of
  // seeded puzzles until one is. The same boards every time.
  function findStep(zerone, { technique, level, side }) {
    for (let seed = 1; seed <= kSeeds; ++seed) {
      let made;
      try {
        made = zerone.newPuzzle({ side, grade: level, seed });
      } catch {
        continue;
      }
      let board = made.puzzle;
      for (let steps = 0; steps < side * side; ++steps) {
        const hint = zerone.hint(made.puzzle, board);
        if (hint.kind !== 'step') break;
        if (hint.technique === technique) return { puzzle: made.puzzle, solution: made.solution, board, hint, level, side };
        const k = hint.cell[0] * side + hint.cell[1];
        board = board.slice(0, k) + hint.digit + board.slice(k + 1);
      }
    }
    return null;
  }

  class Lesson {
    // `show`: {rules(index, count, first step), step(step, index, count), done()}.
    constructor(zerone, show) {
      this.zerone = zerone;
      this.show = show;
      this.steps = null;
      this.index = -1;
    }

    count() { return kTechniques.length + 1; }

    start() {
      this.steps ??= kTechniques.map((t) => findStep(this.zerone, t)).filter(Boolean);
      this.index = 0;
      this.show.rules(1, this.steps.length + 1, this.steps[0]);
    }

    next() {
      if (this.index >= this.steps.length) {
        this.index = -1;
        this.show.done();
        return;
      }
      const step = this.steps[this.index++];
      this.show.step(step, this.index + 1, this.steps.length + 1);
    }

    // Whether `digit` at cell k is the step's answer.
    answers(step, k, digit) {
      return k === step.hint.cell[0] * step.side + step.hint.cell[1] && digit === String(step.hint.digit);
    }

    active() { return this.index >= 0; }
    stop() { this.index = -1; }
  }

  exports.Lesson = Lesson;
})(window.ZeronePlayer ??= {});
