// The words of a board shown as suns (0) and moons (1), as Tango plays it:
// each sentence that names a digit, said of the symbols instead. {digit}
// and {other} name the symbols, {digits} and {others} in the plural,
// {aDigit} and {anOther} as objects, {AnOther} as a sentence's subject.
(function (exports) {
  'use strict';

  const kNouns = {  // [sun, moon] in each form
    en: { one: ['sun', 'moon'], many: ['suns', 'moons'], object: ['a sun', 'a moon'], subject: ['A sun', 'A moon'] },
    nl: { one: ['zon', 'maan'], many: ['zonnen', 'manen'], object: ['een zon', 'een maan'], subject: ['Een zon', 'Een maan'] },
    fr: { one: ['soleil', 'lune'], many: ['soleils', 'lunes'], object: ['un soleil', 'une lune'],
          subject: ['Un soleil', 'Une lune'] },
    de: { one: ['Sonne', 'Mond'], many: ['Sonnen', 'Monde'], object: ['eine Sonne', 'einen Mond'],
          subject: ['Eine Sonne', 'Ein Mond'] },
  };

  const kSentences = {
    en: {
      pair: '{cells} hold {others}: the cell beside them, {cell}, takes {aDigit}.',
      sandwich: '{cells} hold {others}: the cell between them, {cell}, takes {aDigit}.',
      half: '{line} has all the {others} it may hold ({cells}): {cell} takes {aDigit}.',
      count: '{AnOther} at {cell} would leave {line} no room for its last {digits} without three in a row: ' +
        '{cell} takes {aDigit}.',
      line: 'Every way to complete {line} puts {aDigit} at {cell} (see {cells}).',
      distinct: '{AnOther} at {cell} would make {line} repeat {repeats} ({cells}): {cell} takes {aDigit}.',
      trial: '{AnOther} at {cell} leads, step by step, to a line with no valid completion: {cell} takes {aDigit}.',
      guess: 'No technique applies here; the solution holds {aDigit} at {cell}.',
      sign: 'The sign between {cells} and {cell} passes the symbol on: {cell} takes {aDigit}.',
      'sign-run': 'Two {others} in the cells joined by = would make three in a row beside {cells}: {cell} takes {aDigit}.',
      'sign-count': 'The signs in {line} take the {others} it has room for: {cell} takes {aDigit}.',
      threeInARow: '{Line} holds three {digits} in a row: {cells}.',
      tooMany: '{Line} holds more {digits} than half its cells: {cells}.',
      countsOf: '{line}: {zeros, one: 1 sun, other: {zeros} suns}, {ones, one: 1 moon, other: {ones} moons}',
    },
    nl: {
      pair: '{cells} hebben {others}: de cel ernaast, {cell}, krijgt {aDigit}.',
      sandwich: '{cells} hebben {others}: de cel ertussen, {cell}, krijgt {aDigit}.',
      half: '{line} heeft al al zijn {others} ({cells}): {cell} krijgt {aDigit}.',
      count: '{AnOther} op {cell} laat {line} geen plaats voor zijn laatste {digits} zonder drie op rij: ' +
        '{cell} krijgt {aDigit}.',
      line: 'Elke manier om {line} af te maken zet {aDigit} op {cell} (zie {cells}).',
      distinct: '{AnOther} op {cell} maakt {line} gelijk aan {repeats} ({cells}): {cell} krijgt {aDigit}.',
      trial: '{AnOther} op {cell} leidt stap voor stap tot een lijn die niet af kan: {cell} krijgt {aDigit}.',
      guess: 'Geen techniek helpt hier; de oplossing heeft {aDigit} op {cell}.',
      sign: 'Het teken tussen {cells} en {cell} geeft het symbool door: {cell} krijgt {aDigit}.',
      'sign-run': 'Twee {others} in de cellen verbonden door = zouden drie op een rij maken naast {cells}: ' +
        '{cell} krijgt {aDigit}.',
      'sign-count': 'De tekens in {line} nemen de {others} waar nog plaats voor is: {cell} krijgt {aDigit}.',
      threeInARow: '{Line} heeft drie {digits} op rij: {cells}.',
      tooMany: '{Line} heeft meer {digits} dan de helft van zijn cellen: {cells}.',
      countsOf: '{line}: {zeros, one: 1 zon, other: {zeros} zonnen}, {ones, one: 1 maan, other: {ones} manen}',
    },
    fr: {
      pair: '{cells} sont des {others} : la case voisine, {cell}, prend {aDigit}.',
      sandwich: '{cells} sont des {others} : la case entre elles, {cell}, prend {aDigit}.',
      half: '{line} a déjà son compte de {others} ({cells}) : {cell} prend {aDigit}.',
      count: 'Avec {anOther} en {cell}, {line} n’aurait plus la place de finir ses {digits} sans trois à la suite : ' +
        '{cell} prend {aDigit}.',
      line: 'Toute façon de compléter {line} met {aDigit} en {cell} (voir {cells}).',
      distinct: 'Avec {anOther} en {cell}, {line} serait la copie de {repeats} ({cells}) : {cell} prend {aDigit}.',
      trial: 'Avec {anOther} en {cell}, on arrive pas à pas à une ligne impossible à compléter : {cell} prend {aDigit}.',
      guess: 'Aucune technique ne s’applique ici ; la solution a {aDigit} en {cell}.',
      sign: 'Le signe entre {cells} et {cell} transmet le symbole : {cell} prend {aDigit}.',
      'sign-run': 'Deux {others} dans les cases reliées par = feraient trois à la suite près de {cells} : ' +
        '{cell} prend {aDigit}.',
      'sign-count': 'Les signes de {line} prennent les {others} qu’elle peut encore tenir : {cell} prend {aDigit}.',
      threeInARow: '{Line} a trois {digits} à la suite : {cells}.',
      tooMany: '{Line} a plus de {digits} que la moitié de ses cases : {cells}.',
      countsOf: '{line} : {zeros, one: 1 soleil, other: {zeros} soleils}, {ones, one: 1 lune, other: {ones} lunes}',
    },
    de: {
      pair: '{cells} haben {others}: das Feld daneben, {cell}, bekommt {aDigit}.',
      sandwich: '{cells} haben {others}: das Feld dazwischen, {cell}, bekommt {aDigit}.',
      half: '{line} hat schon alle ihre {others} ({cells}): {cell} bekommt {aDigit}.',
      count: '{AnOther} in {cell} ließe {line} keinen Platz für die letzten {digits} ohne drei in Folge: ' +
        '{cell} bekommt {aDigit}.',
      line: 'Jede Art, {line} zu vervollständigen, setzt {aDigit} in {cell} (siehe {cells}).',
      distinct: '{AnOther} in {cell} machte {line} gleich {repeats} ({cells}): {cell} bekommt {aDigit}.',
      trial: '{AnOther} in {cell} führt Schritt für Schritt zu einer Linie ohne gültige Lösung: {cell} bekommt {aDigit}.',
      guess: 'Hier hilft keine Technik; die Lösung hat {aDigit} in {cell}.',
      sign: 'Das Zeichen zwischen {cells} und {cell} gibt das Symbol weiter: {cell} bekommt {aDigit}.',
      'sign-run': 'Zwei {others} in den mit = verbundenen Feldern ergäben drei in Folge neben {cells}: ' +
        '{cell} bekommt {aDigit}.',
      'sign-count': 'Die Zeichen in {line} nehmen die {others}, für die noch Platz ist: {cell} bekommt {aDigit}.',
      threeInARow: '{Line} hat drei {digits} in Folge: {cells}.',
      tooMany: '{Line} hat mehr {digits} als die Hälfte ihrer Felder: {cells}.',
      countsOf: '{line}: {zeros, one: 1 Sonne, other: {zeros} Sonnen}, {ones, one: 1 Mond, other: {ones} Monde}',
    },
  };

  // The values a sentence names digit `digit` (0 or 1) by, and the other.
  function symbolValues(language, digit) {
    const nouns = kNouns[language] ?? kNouns.en, other = 1 - digit;
    return {
      digit: nouns.one[digit], other: nouns.one[other], digits: nouns.many[digit], others: nouns.many[other],
      aDigit: nouns.object[digit], anOther: nouns.object[other], AnOther: nouns.subject[other],
    };
  }

  exports.kSunMoonSentences = kSentences;
  exports.sunMoonValues = symbolValues;
  exports.sunMoonNouns = (language) => (kNouns[language] ?? kNouns.en).one;
})(window.ZeronePlayer ??= {});
