// The module's calls, added to the instance createZerone() resolves to. Each
// answers with the object zerone-maker writes as a JSON line for the same
// question, and throws an Error with the library's message when it cannot.
// Boards are taken in any form people have them: the string form, the grid
// zerone prints, an Unruly game ID.
(function addCalls(zerone) {
  const library = (name, argumentTypes) => {
    const call = zerone.cwrap(name, 'string', argumentTypes);
    return (...args) => {
      const answer = JSON.parse(call(...args));
      if (answer.error !== undefined) throw new Error(answer.error);
      return answer;
    };
  };
  const read = library('zerone_read', ['string']);
  const make = library('zerone_make', ['string', 'number', 'number', 'number', 'number', 'number']);
  const withCells = library('zerone_with_cells', ['string', 'string']);
  const grade = library('zerone_grade', ['string', 'number']);
  const hint = library('zerone_hint', ['string', 'string']);
  const check = library('zerone_check', ['string']);
  const solve = library('zerone_solve', ['string']);
  const scaleCall = zerone.cwrap('zerone_scale', 'string', []);
  let known;  // read once the WebAssembly runs, on first use
  const scaleOf = () => (known ??= JSON.parse(scaleCall()));

  const levelOf = (grade) => {
    const scale = scaleOf();
    const level = scale.find((entry) => entry.grade === grade || entry.level === grade);
    if (!level) throw new Error(`unknown grade ${JSON.stringify(grade)}: one of ${scale.map((e) => e.grade).join(', ')}`);
    return level.level;
  };
  const wholeNumber = (name, value) => {
    if (!Number.isSafeInteger(value) || value < 0) throw new Error(`${name} ${value} is not a whole number from 0 to 2^53 - 1`);
    return value;
  };

  // The grading scale, easiest first: [{level, grade, guessing, needs}].
  zerone.scale = () => scaleOf().map((entry) => Object.assign({}, entry));
  // {board, side, width, height, rules, cells, equal, opposite}: a board
  // read from any form (rule sets' one-line and grid forms too); `board` is
  // the string form of a classic square board, else the one-line form.
  zerone.read = (text) => read(String(text));
  // A new puzzle of an even side (4 to 64) and a grade (name or level),
  // from a seed (0 to 2^53 - 1): puzzle `index` (0 by default) of
  // `zerone-maker make --side S --grade G --seed X --json`, the same line.
  // With `rules` ('classic', 'repeat', 'tango') or `width` and `height`,
  // the line of `make --rules R --width W --height H ...`.
  zerone.newPuzzle = ({ side, grade, seed, index = 0, rules, width, height }) => {
    const named = rules !== undefined || width !== undefined || height !== undefined;
    return make(named ? String(rules ?? 'classic') : '', width ?? side, height ?? side, levelOf(grade),
      wholeNumber('seed', seed), wholeNumber('index', index));
  };
  // A board in progress: the board of `text` (any form) with `cells` in
  // place of its own, its rules and signs kept, in the form the calls take.
  zerone.withCells = (text, cells) => withCells(String(text), String(cells)).board;
  // The grade of a board, with its solving path when `steps` is true.
  zerone.grade = (board, { steps = false } = {}) => grade(String(board), steps ? 1 : 0);
  // The next hint for a board in progress on a puzzle: a step, mistakes, ...
  zerone.hint = (puzzle, board) => hint(String(puzzle), String(board));
  // Every rule the board breaks, located: {board, complete, broken: [...]}.
  zerone.check = (board) => check(String(board));
  // {board, solutions (0, 1, or 2 for several), solution}.
  zerone.solve = (board) => solve(String(board));
})(Module);
