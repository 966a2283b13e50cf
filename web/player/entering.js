// A puzzle entered from elsewhere (pasted, or typed): its faults said in
// the player's words where they are plain before the library reads it,
// then read and graded by the library into the record of a game.
(function (exports) {
  'use strict';

  // The fault of a pasted text in the player's terms, before the library
  // reads it; null when it has none of them.
  function pasteFault(text, words) {
    const trimmed = text.trim();
    if (trimmed === '') return words.say('empty_');
    if (/^\d+x\d+/.test(trimmed)) return null;  // an Unruly game ID: the library says what is wrong
    // A board of another rule set (its one-line form, signs, a rules line): the library reads it.
    if (/^(classic|repeat|tango)\b|[:=xX×]/.test(trimmed)) return null;
    const strange = [...new Set(trimmed.replace(/[01.\-OI\s]/g, ''))];
    if (strange.length) return words.say('badChars', { chars: strange.slice(0, 8).map((c) => `"${c}"`).join(', ') });
    const rows = trimmed.split(/\n+/).map((row) => row.replace(/\s/g, '')).filter(Boolean);
    if (rows.length > 1) {
      const wrong = rows.findIndex((row) => row.length !== rows.length);
      if (wrong >= 0) return words.say('badRow', { row: wrong + 1, cells: rows[wrong].length, rows: rows.length });
    }
    const cells = rows.join('').length, side = Math.round(Math.sqrt(cells));
    if (side * side !== cells) return words.say('badLength', { cells });
    if (side % 2 !== 0) return words.say('oddSide', { size: `${side}×${side}` });
    return null;
  }

  // The record of an entered puzzle, or its fault in `words`; the library
  // `zerone` reads and grades it.
  function enteredRecord(text, zerone, words) {
    const fault = pasteFault(text, words);
    if (fault) return words.say('notPuzzle', { reason: fault });
    let read, grading;
    try {
      read = zerone.read(text.replace(/×/g, 'x'));
      grading = zerone.grade(read.board);
    } catch (error) {
      return words.say('notPuzzle', { reason: `${error.message}.` });
    }
    const { width, height } = read;
    if (width % 2 !== 0) return words.say('notPuzzle', { reason: words.say('oddSide', { size: words.size(read) }) });
    if (grading.broken) return words.say('breaksRule', { rule: words.rule(grading.broken) });
    if (grading.solutions === 0) return words.say('noSolutionPaste');
    const record = { puzzle: read.cells, side: width, level: grading.level, several: grading.solutions > 1,
                     kind: 'entered', key: exports.addressOf.givens(read.board) };
    const classic = read.rules === 'classic' && width === height;
    return classic ? record : { ...record, width, height, rules: read.rules, board: read.board };
  }

  exports.enteredRecord = enteredRecord;
})(window.ZeronePlayer ??= {});
