// A site's index: its puzzles by side, then by grade, each a link to the
// player (play.html#N, N its number as in the book), ticked once solved here.
(function () {
  'use strict';

  const catalogue = window.zeroneCatalogue;
  document.title = catalogue.name;
  document.getElementById('site-title').textContent = catalogue.name;

  const solved = (entry) => {
    try {
      const saved = JSON.parse(localStorage.getItem(`zerone.site.${catalogue.name}.games.${entry.index}`));
      return saved?.solved === true && saved.record?.puzzle === entry.puzzle;
    } catch {
      return false;
    }
  };

  const groups = new Map();  // "side level" to its puzzles, in catalogue order
  const sorted = [...catalogue.puzzles].sort((a, b) => a.side - b.side || a.level - b.level);
  for (const entry of sorted) {
    const key = `${entry.side} ${entry.level}`;
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(entry);
  }
  const index = document.getElementById('index');
  let side = 0;
  for (const entries of groups.values()) {
    const first = entries[0];
    if (first.side !== side) {
      side = first.side;
      const heading = index.appendChild(document.createElement('h2'));
      heading.textContent = `${side}×${side}`;
    }
    const section = index.appendChild(document.createElement('section'));
    const heading = section.appendChild(document.createElement('h3'));
    heading.textContent = first.grade;
    const list = section.appendChild(document.createElement('ul'));
    list.className = 'puzzles';
    for (const entry of entries) {
      const link = list.appendChild(document.createElement('li')).appendChild(document.createElement('a'));
      link.href = `play.html#${entry.index}`;
      link.textContent = `Puzzle ${entry.index}`;
      if (solved(entry)) {
        link.textContent += ' ✓';
        link.setAttribute('aria-label', `Puzzle ${entry.index}, solved`);
      }
    }
  }
})();
