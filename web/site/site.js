// A site's index: its puzzles by side, then by grade, each a link to the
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
