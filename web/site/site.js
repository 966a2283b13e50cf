// A site's index: its puzzles by size (and rules), then by grade, each a link to the
// player (play.html#N, N its number as in the book), ticked once solved here.
(function () {
  'use strict';

  const catalogue = window.zeroneCatalogue;
  const { Words, chosenLanguage } = window.ZeronePlayer;
  let chosen = null;
  try {
    chosen = JSON.parse(localStorage.getItem('zerone.settings'))?.language ?? null;
  } catch {
    // no storage: the browser's language
  }
  const words = new Words(chosenLanguage(chosen));
  document.title = catalogue.name;
  document.getElementById('site-title').textContent = catalogue.name;
  document.getElementById('site-rules').textContent = words.say('rules');
  document.getElementById('site-choose').textContent = words.say('siteChoose');

  const solved = (entry) => {
    try {
      const saved = JSON.parse(localStorage.getItem(`zerone.site.${catalogue.name}.games.${entry.index}`));
      return saved?.solved === true && saved.record?.puzzle === entry.puzzle;
    } catch {
      return false;
    }
  };

  // A board's size and rules: "8×6 Tango (signs)"; boards of another rule
  // set carry their width, height and rules.
  const sizeOf = (entry) => words.size(entry);
  const groups = new Map();  // "size level" to its puzzles, in catalogue order
  const cells = (entry) => (entry.width ?? entry.side) * (entry.height ?? entry.side);
  const sorted = [...catalogue.puzzles].sort((a, b) => cells(a) - cells(b) || sizeOf(a).localeCompare(sizeOf(b)) ||
                                                       a.level - b.level);
  for (const entry of sorted) {
    const key = `${sizeOf(entry)} ${entry.level}`;
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(entry);
  }
  const index = document.getElementById('index');
  let size = '';
  for (const entries of groups.values()) {
    const first = entries[0];
    if (sizeOf(first) !== size) {
      size = sizeOf(first);
      const heading = index.appendChild(document.createElement('h2'));
      heading.textContent = size;
    }
    const section = index.appendChild(document.createElement('section'));
    const heading = section.appendChild(document.createElement('h3'));
    heading.textContent = words.grade(first.level);
    const list = section.appendChild(document.createElement('ul'));
    list.className = 'puzzles';
    for (const entry of entries) {
      const link = list.appendChild(document.createElement('li')).appendChild(document.createElement('a'));
      link.href = `play.html#${entry.index}`;
      link.textContent = words.say('sitePuzzle', { number: entry.index });
      if (solved(entry)) {
        link.textContent += ' ✓';
        link.setAttribute('aria-label', words.say('sitePuzzleSolved', { number: entry.index }));
      }
    }
  }
})();
