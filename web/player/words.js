// Every word the page shows, one table per language: English, Dutch,
// French and German, the puzzle's home countries. The library answers in
// data (a technique, cells, digits, a rule and its line); the sentences
// are made here, so that hints and rule breaks read in the player's
// language. The language is the browser's, or the one the player chose.
(function (exports) {
  'use strict';

  const kLanguages = { en: 'English', nl: 'Nederlands', fr: 'Français', de: 'Deutsch' };

  // {cell}: "row 3, column 5"; {cells}: a list of them; {line}: "row 3";
  // {digit}, {other}: 0 or 1. Cells and lines count from 1, as people do.
  const kWords = {
    en: {
      tilesAuto: 'digits; sun and moon in Tango',
      today: 'Today', earlier: 'Earlier days', continueGame: 'Continue: {title}', copied: 'Copied',
      streakClassic: 'Streak {days} (best {best})', streakTango: 'Tango {days} (best {best})',
      daysInARow: '{days, one: 1 day, other: {days} days} in a row (best {best})',
      dailyNew: 'Not played yet', dailyPlaying: 'Under way, {time}', dailySolved: 'Solved in {time}',
      dailyAssisted: 'Solved with help in {time}', dailyLate: 'Solved later in {time}',
      archiveNote: 'Past dailies can be played at any time; a daily counts toward its streak only when solved on its day.',
      classicShort: 'Classic', tangoShort: 'Tango', done: 'done', notDone: 'not done',
      resultHints: '{n, one: 1 hint, other: {n} hints}', noHints: 'no hints',
      resultMistakes: '{n, one: 1 mistake, other: {n} mistakes}', noMistakesShort: 'no mistakes',
      assistedNote: 'Solved with help: no best time.', lateNote: 'A past day: solved, but no streak.',
      friendTime: 'Solved by a friend in {time}.', friendSlower: 'Your friend was {time} faster.',
      friendFaster: 'You were {time} faster than your friend.', friendSame: 'The same time as your friend.',
      making: 'Making a puzzle…', zoomIn: 'Zoom in', zoomOut: 'Zoom out', zerosShort: '0s', onesShort: '1s',
      linkUnreadable: 'the address holds characters that cannot be read.', linkNotDate: '“{text}” is not a date.',
      linkNotYet: 'the puzzle of {date} is not out yet: come back that day.',
      linkRules: 'there are no rules called “{text}”: classic, repeat or tango.', linkSide: 'the side must be even, 4 to 20.',
      linkGrade: 'the grade must be 1 to 5.', linkSeed: 'the seed must be a whole number.',
      linkNothing: 'it names no side, day or givens.',
      notStored: 'This browser keeps nothing: the game is lost when the page closes.',
      siteChoose: 'Choose a puzzle.', sitePuzzle: 'Puzzle {number}', sitePuzzleSolved: 'Puzzle {number}, solved',
      techniques: { pair: 'Pair', sandwich: 'Sandwich', half: 'Half', count: 'Count', line: 'Line', distinct: 'Distinct', trial: 'Trial', guess: 'Guess', sign: 'Sign', 'sign-run': 'Sign and run', 'sign-count': 'Sign and count' },
      rulesChoice: 'Rules', rulesClassic: 'classic', rulesRepeat: 'lines may repeat', rulesTango: 'Tango (signs)',
      dailyTango: 'Tango of the day', titleTango: 'Tango of the day {date}: {size}, {grade}',
      tilesSymbols: 'sun and moon', sameRight: 'same as the cell to the right', differsRight: 'differs from the cell to the right',
      sameBelow: 'same as the cell below', differsBelow: 'differs from the cell below',
      signBroken: '{cells} are joined by {sign}, but hold {digits}.',
      sign: 'The sign between {cells} and {cell} passes the digit on: {cell} takes {digit}.',
      'sign-run': 'Two {other}s in the cells joined by = would make three in a row beside {cells}: {cell} takes {digit}.',
      'sign-count': 'The signs in {line} take the {other}s it has room for: {cell} takes {digit}.',
      rulesSigns: 'In Tango puzzles lines may repeat, = joins two cells that hold the same digit and × two that differ.',
      title: 'zerone: the binary puzzle',
      rules: 'Fill every cell with 0 or 1: no three equal digits side by side in a line, as many 0s as 1s in ' +
        'each row and column, and no two rows or two columns alike.',
      menu: 'Menu', close: 'Close', side: 'Side', grade: 'Grade', new: 'New', daily: 'Puzzle of the day',
      enter: 'Enter a puzzle', games: 'Games in progress', noGames: 'No other game in progress.',
      lesson: 'Lesson', settings: 'Settings', statistics: 'Statistics', share: 'Share', next: 'Next puzzle',
      hint: 'Hint', check: 'Check', undo: 'Undo', redo: 'Redo', more: 'More', save: 'Save point',
      restore: 'Back to save point', restart: 'Restart', play: 'Play', cancel: 'Cancel', board: 'Board',
      timePlayed: 'time played', language: 'Language', theme: 'Theme', themeAuto: 'as the device',
      themeLight: 'light', themeDark: 'dark', tiles: 'Tiles', tilesDigits: 'digits', tilesColours: 'two colours',
      instantMarks: 'Mark rule breaks at once', showCounts: 'Show the counts of 0s and 1s',
      otherDigit: 'Right click or long press places 1 first',
      pasteLabel: 'Paste a puzzle: its string (1.0...........10), the grid zerone prints, or an Unruly game ID. ' +
        'Ctrl+Enter plays it, Escape closes.',
      keys: 'Click or tap a cell: empty, 0, 1. Keys: arrows, 0 and 1, space to clear, u undo, r redo, h hint.',
      titleNew: 'New: {size}, {grade}', titleDaily: 'Puzzle of the day {date}: {size}, {grade}',
      titleEntered: 'Entered: {size}, {grade}', titleSeveral: 'Entered: {size}, several solutions',
      titleSite: '{name}, puzzle {number}: {size}, {grade}',
      solved: 'Solved', solvedIn: 'Solved in {time}. ', streak: 'Days in a row: {days}.',
      cell: 'row {row}, column {column}', row: 'row {n}', column: 'column {n}', Row: 'Row {n}', Column: 'Column {n}',
      and: 'and', empty: 'empty', given: 'given', mistake: 'mistake', hintTarget: 'hint', reason: 'reason',
      countsOf: '{line}: {zeros, one: 1 zero, other: {zeros} zeros}, {ones, one: 1 one, other: {ones} ones}',
      threeInARow: '{Line} holds three {digit}s in a row: {cells}.',
      tooMany: '{Line} holds more than half its cells of {digit}: {cells}.',
      equalLines: '{Line} repeats {other}.',
      pair: '{cells} hold {other}: the cell beside them, {cell}, takes {digit}.',
      sandwich: '{cells} hold {other}: the cell between them, {cell}, takes {digit}.',
      half: '{line} has all the {other}s it may hold ({cells}): {cell} takes {digit}.',
      count: 'A {other} at {cell} would leave {line} no room for its last {digit}s without three in a row: ' +
        '{cell} takes {digit}.',
      line: 'Every way to complete {line} puts {digit} at {cell} (see {cells}).',
      distinct: 'A {other} at {cell} would make {line} repeat {repeats} ({cells}): {cell} takes {digit}.',
      trial: 'A {other} at {cell} leads, step by step, to a line with no valid completion: {cell} takes {digit}.',
      guess: 'No technique applies here; the solution holds {digit} at {cell}.',
      hintAgain: 'Press Hint again to fill it in.',
      mistakes: 'Check {cells}: {n, one: this digit differs, other: these digits differ} from the solution.',
      mistakesMarked: '{n, one: 1 digit differs, other: {n} digits differ} from the solution: marked.',
      noMistakes: 'No mistakes so far.', noSolutionNow: 'Your digits leave the puzzle no solution: {cells} ' +
        '{n, one: is, other: are} where it went wrong.',
      noSolution: 'The puzzle has no solution.', several: 'This puzzle has more than one solution.',
      severalHint: 'This puzzle has more than one solution: hints point out rule breaks and digits that leave ' +
        'no solution.',
      savePoint: 'Save point set: try a digit, then go back to it if it fails.',
      noPuzzle: 'No {grade} puzzle of side {side}: {reason}. Try another grade or side.',
      notPuzzle: 'That is not a puzzle: {reason}',
      badChars: 'it holds {chars}, but a puzzle holds only 0, 1 and . (or -) for an empty cell.',
      badLength: '{cells} cells do not make a square board.', oddSide: 'a {size} board cannot be ' +
        'played: the side must be even.', badRow: 'row {row} has {cells} cells, but the grid has {rows} rows.',
      empty_: 'there is nothing to play.', breaksRule: 'That puzzle breaks a rule: {rule}',
      noSolutionPaste: 'That puzzle has no solution.', linkCopied: 'Link copied: {url}',
      linkShown: 'The link to this puzzle: {url}', noSuchPuzzle: 'There is no puzzle {number} here; ' +
        'the puzzles are numbered 1 to {last}.', badLink: 'That link names no puzzle: {reason}',
      welcome: 'New here? The lesson shows the rules and the first steps in a minute.',
      statsLine: '{size} {grade}: {solved} solved, best {best}, average {average}',
      noStats: 'Nothing solved yet.', lessonStep: 'Lesson {n} of {of}', lessonSkip: 'Skip the lesson',
      lessonNext: 'Next', lessonDone: 'That is the lesson: now a puzzle of your own.',
      lessonRules: 'Each row and column holds as many 0s as 1s, never three equal digits side by side, and no ' +
        'two rows (or two columns) are the same. Tap a cell to put 0, tap again for 1.',
      lessonTry: 'Put the right digit in the framed cell; the ringed cells show why.',
      lessonRight: 'Right!', lessonWrong: 'Not that one: look at the ringed cells.',
      resume: 'Resume', solvedGame: 'solved', playedFor: '{time} played',
    },
    nl: {
      tilesAuto: 'cijfers; zon en maan bij Tango',
      today: 'Vandaag', earlier: 'Eerdere dagen', continueGame: 'Verder: {title}', copied: 'Gekopieerd',
      streakClassic: 'Reeks {days} (beste {best})', streakTango: 'Tango {days} (beste {best})',
      daysInARow: '{days, one: 1 dag, other: {days} dagen} op rij (beste {best})',
      dailyNew: 'Nog niet gespeeld', dailyPlaying: 'Bezig, {time}', dailySolved: 'Opgelost in {time}',
      dailyAssisted: 'Met hulp opgelost in {time}', dailyLate: 'Later opgelost in {time}',
      archiveNote: 'Eerdere dagpuzzels kun je altijd spelen; een dagpuzzel telt alleen mee voor de reeks op zijn eigen dag.',
      classicShort: 'Klassiek', tangoShort: 'Tango', done: 'klaar', notDone: 'niet klaar',
      resultHints: '{n, one: 1 hint, other: {n} hints}', noHints: 'geen hints',
      resultMistakes: '{n, one: 1 fout, other: {n} fouten}', noMistakesShort: 'geen fouten',
      assistedNote: 'Met hulp opgelost: geen beste tijd.', lateNote: 'Een eerdere dag: opgelost, maar geen reeks.',
      friendTime: 'Door een vriend opgelost in {time}.', friendSlower: 'Je vriend was {time} sneller.',
      friendFaster: 'Je was {time} sneller dan je vriend.', friendSame: 'Even snel als je vriend.',
      making: 'Een puzzel wordt gemaakt…', zoomIn: 'Inzoomen', zoomOut: 'Uitzoomen', zerosShort: '0en', onesShort: '1en',
      linkUnreadable: 'het adres bevat tekens die niet te lezen zijn.', linkNotDate: '‘{text}’ is geen datum.',
      linkNotYet: 'de puzzel van {date} is er nog niet: kom die dag terug.',
      linkRules: 'er zijn geen regels ‘{text}’: classic, repeat of tango.', linkSide: 'de zijde moet even zijn, 4 tot 20.',
      linkGrade: 'het niveau moet 1 tot 5 zijn.', linkSeed: 'het zaadgetal moet een geheel getal zijn.',
      linkNothing: 'het noemt geen zijde, dag of gegeven cijfers.',
      notStored: 'Deze browser bewaart niets: het spel is weg als de pagina sluit.',
      siteChoose: 'Kies een puzzel.', sitePuzzle: 'Puzzel {number}', sitePuzzleSolved: 'Puzzel {number}, opgelost',
      techniques: { pair: 'Paar', sandwich: 'Sandwich', half: 'Helft', count: 'Tellen', line: 'Lijn', distinct: 'Verschillend', trial: 'Proberen', guess: 'Gok', sign: 'Teken', 'sign-run': 'Teken en rij', 'sign-count': 'Teken en tellen' },
      rulesChoice: 'Regels', rulesClassic: 'klassiek', rulesRepeat: 'lijnen mogen zich herhalen', rulesTango: 'Tango (tekens)',
      dailyTango: 'Tango van de dag', titleTango: 'Tango van de dag {date}: {size}, {grade}',
      tilesSymbols: 'zon en maan', sameRight: 'gelijk aan de cel rechts', differsRight: 'anders dan de cel rechts',
      sameBelow: 'gelijk aan de cel eronder', differsBelow: 'anders dan de cel eronder',
      signBroken: '{cells} zijn verbonden door {sign}, maar hebben {digits}.',
      sign: 'Het teken tussen {cells} en {cell} geeft het cijfer door: {cell} krijgt {digit}.',
      'sign-run': 'Twee {other}en in de cellen verbonden door = zouden drie op een rij maken naast {cells}: {cell} krijgt {digit}.',
      'sign-count': 'De tekens in {line} nemen de {other}en waar nog plaats voor is: {cell} krijgt {digit}.',
      rulesSigns: 'In Tango-puzzels mogen lijnen zich herhalen; = verbindt twee cellen met hetzelfde cijfer, × twee die verschillen.',
      title: 'zerone: de binaire puzzel',
      rules: 'Vul elke cel met 0 of 1: nooit drie gelijke cijfers naast elkaar in een lijn, evenveel nullen als ' +
        'enen in elke rij en kolom, en geen twee rijen of twee kolommen gelijk.',
      menu: 'Menu', close: 'Sluiten', side: 'Zijde', grade: 'Niveau', new: 'Nieuw', daily: 'Puzzel van de dag',
      enter: 'Puzzel invoeren', games: 'Lopende spellen', noGames: 'Geen ander spel bezig.',
      lesson: 'Les', settings: 'Instellingen', statistics: 'Statistieken', share: 'Delen', next: 'Volgende puzzel',
      hint: 'Hint', check: 'Controleer', undo: 'Ongedaan', redo: 'Opnieuw', more: 'Meer', save: 'Bewaarpunt',
      restore: 'Terug naar bewaarpunt', restart: 'Herbegin', play: 'Spelen', cancel: 'Annuleren', board: 'Bord',
      timePlayed: 'speeltijd', language: 'Taal', theme: 'Thema', themeAuto: 'zoals het toestel',
      themeLight: 'licht', themeDark: 'donker', tiles: 'Tegels', tilesDigits: 'cijfers', tilesColours: 'twee kleuren',
      instantMarks: 'Regelbreuken meteen tonen', showCounts: 'Aantallen nullen en enen tonen',
      otherDigit: 'Rechtsklik of lang drukken zet eerst een 1',
      pasteLabel: 'Plak een puzzel: de tekst (1.0...........10), het rooster dat zerone drukt, of een Unruly-code. ' +
        'Ctrl+Enter speelt, Escape sluit.',
      keys: 'Klik of tik op een cel: leeg, 0, 1. Toetsen: pijlen, 0 en 1, spatie wist, u ongedaan, r opnieuw, h hint.',
      titleNew: 'Nieuw: {size}, {grade}', titleDaily: 'Puzzel van de dag {date}: {size}, {grade}',
      titleEntered: 'Ingevoerd: {size}, {grade}', titleSeveral: 'Ingevoerd: {size}, meerdere oplossingen',
      titleSite: '{name}, puzzel {number}: {size}, {grade}',
      solved: 'Opgelost', solvedIn: 'Opgelost in {time}. ', streak: 'Dagen op rij: {days}.',
      cell: 'rij {row}, kolom {column}', row: 'rij {n}', column: 'kolom {n}', Row: 'Rij {n}', Column: 'Kolom {n}',
      and: 'en', empty: 'leeg', given: 'gegeven', mistake: 'fout', hintTarget: 'hint', reason: 'reden',
      countsOf: '{line}: {zeros, one: 1 nul, other: {zeros} nullen}, {ones, one: 1 een, other: {ones} enen}',
      threeInARow: '{Line} heeft drie keer {digit} op rij: {cells}.',
      tooMany: '{Line} heeft meer dan de helft {digit}: {cells}.',
      equalLines: '{Line} herhaalt {other}.',
      pair: '{cells} hebben {other}: de cel ernaast, {cell}, krijgt {digit}.',
      sandwich: '{cells} hebben {other}: de cel ertussen, {cell}, krijgt {digit}.',
      half: '{line} heeft al al zijn {other}-en ({cells}): {cell} krijgt {digit}.',
      count: 'Een {other} op {cell} laat {line} geen plaats voor zijn laatste {digit}-en zonder drie op rij: ' +
        '{cell} krijgt {digit}.',
      line: 'Elke manier om {line} af te maken zet {digit} op {cell} (zie {cells}).',
      distinct: 'Een {other} op {cell} maakt {line} gelijk aan {repeats} ({cells}): {cell} krijgt {digit}.',
      trial: 'Een {other} op {cell} leidt stap voor stap tot een lijn die niet af kan: {cell} krijgt {digit}.',
      guess: 'Geen techniek helpt hier; de oplossing heeft {digit} op {cell}.',
      hintAgain: 'Druk nogmaals op Hint om het in te vullen.',
      mistakes: 'Kijk naar {cells}: {n, one: dit cijfer wijkt, other: deze cijfers wijken} af van de oplossing.',
      mistakesMarked: '{n, one: 1 cijfer wijkt, other: {n} cijfers wijken} af van de oplossing: gemarkeerd.',
      noMistakes: 'Nog geen fouten.', noSolutionNow: 'Met je cijfers heeft de puzzel geen oplossing meer: {cells} ' +
        '{n, one: is, other: zijn} waar het misging.',
      noSolution: 'De puzzel heeft geen oplossing.', several: 'Deze puzzel heeft meer dan één oplossing.',
      severalHint: 'Deze puzzel heeft meer dan één oplossing: hints wijzen regelbreuken aan en cijfers die geen ' +
        'oplossing laten.',
      savePoint: 'Bewaarpunt gezet: probeer een cijfer en ga terug als het misloopt.',
      noPuzzle: 'Geen puzzel van niveau {grade} met zijde {side}: {reason}. Kies een ander niveau of zijde.',
      notPuzzle: 'Dat is geen puzzel: {reason}',
      badChars: 'er staat {chars} in, maar een puzzel bevat alleen 0, 1 en . (of -) voor een lege cel.',
      badLength: '{cells} cellen vormen geen vierkant bord.', oddSide: 'een bord van {size} kan niet: ' +
        'de zijde moet even zijn.', badRow: 'rij {row} heeft {cells} cellen, maar het rooster heeft {rows} rijen.',
      empty_: 'er is niets om te spelen.', breaksRule: 'Die puzzel breekt een regel: {rule}',
      noSolutionPaste: 'Die puzzel heeft geen oplossing.', linkCopied: 'Link gekopieerd: {url}',
      linkShown: 'De link naar deze puzzel: {url}', noSuchPuzzle: 'Er is hier geen puzzel {number}; ' +
        'de puzzels zijn genummerd van 1 tot {last}.', badLink: 'Die link wijst geen puzzel aan: {reason}',
      welcome: 'Nieuw hier? De les toont de regels en de eerste stappen in een minuut.',
      statsLine: '{size} {grade}: {solved} opgelost, beste {best}, gemiddeld {average}',
      noStats: 'Nog niets opgelost.', lessonStep: 'Les {n} van {of}', lessonSkip: 'Les overslaan',
      lessonNext: 'Verder', lessonDone: 'Dat was de les: nu een eigen puzzel.',
      lessonRules: 'Elke rij en kolom heeft evenveel nullen als enen, nooit drie gelijke cijfers naast elkaar, en ' +
        'geen twee rijen (of kolommen) zijn gelijk. Tik op een cel voor 0, nog eens voor 1.',
      lessonTry: 'Zet het juiste cijfer in de omkaderde cel; de omcirkelde cellen tonen waarom.',
      lessonRight: 'Goed!', lessonWrong: 'Niet dat: kijk naar de omcirkelde cellen.',
      resume: 'Verder spelen', solvedGame: 'opgelost', playedFor: '{time} gespeeld',
    },
    fr: {
      tilesAuto: 'chiffres ; soleil et lune au Tango',
      today: 'Aujourd’hui', earlier: 'Jours précédents', continueGame: 'Continuer : {title}', copied: 'Copié',
      streakClassic: 'Série {days} (record {best})', streakTango: 'Tango {days} (record {best})',
      daysInARow: '{days, one: 1 jour, other: {days} jours} d’affilée (record {best})',
      dailyNew: 'Pas encore joué', dailyPlaying: 'En cours, {time}', dailySolved: 'Résolu en {time}',
      dailyAssisted: 'Résolu avec aide en {time}', dailyLate: 'Résolu plus tard en {time}',
      archiveNote: 'Les puzzles des jours passés se jouent à tout moment ; un puzzle du jour ne compte pour la série que résolu le jour même.',
      classicShort: 'Classique', tangoShort: 'Tango', done: 'fait', notDone: 'pas fait',
      resultHints: '{n, one: 1 indice, other: {n} indices}', noHints: 'aucun indice',
      resultMistakes: '{n, one: 1 erreur, other: {n} erreurs}', noMistakesShort: 'aucune erreur',
      assistedNote: 'Résolu avec aide : pas de meilleur temps.', lateNote: 'Un jour passé : résolu, mais sans série.',
      friendTime: 'Résolu par un ami en {time}.', friendSlower: 'Votre ami a été plus rapide de {time}.',
      friendFaster: 'Vous avez été plus rapide que votre ami de {time}.', friendSame: 'Le même temps que votre ami.',
      making: 'Création d’un puzzle…', zoomIn: 'Agrandir', zoomOut: 'Réduire', zerosShort: '0', onesShort: '1',
      linkUnreadable: 'l’adresse contient des caractères illisibles.', linkNotDate: '« {text} » n’est pas une date.',
      linkNotYet: 'le puzzle du {date} n’est pas encore paru : revenez ce jour-là.',
      linkRules: 'il n’y a pas de règles « {text} » : classic, repeat ou tango.', linkSide: 'le côté doit être pair, de 4 à 20.',
      linkGrade: 'le niveau doit aller de 1 à 5.', linkSeed: 'la graine doit être un nombre entier.',
      linkNothing: 'il ne désigne ni côté, ni jour, ni chiffres donnés.',
      notStored: 'Ce navigateur ne garde rien : la partie sera perdue à la fermeture de la page.',
      siteChoose: 'Choisissez un puzzle.', sitePuzzle: 'Puzzle {number}', sitePuzzleSolved: 'Puzzle {number}, résolu',
      techniques: { pair: 'Paire', sandwich: 'Sandwich', half: 'Moitié', count: 'Compte', line: 'Ligne', distinct: 'Distinctes', trial: 'Essai', guess: 'Devinette', sign: 'Signe', 'sign-run': 'Signe et suite', 'sign-count': 'Signe et compte' },
      rulesChoice: 'Règles', rulesClassic: 'classiques', rulesRepeat: 'lignes répétables', rulesTango: 'Tango (signes)',
      dailyTango: 'Tango du jour', titleTango: 'Tango du jour {date} : {size}, {grade}',
      tilesSymbols: 'soleil et lune', sameRight: 'comme la case à droite', differsRight: 'autre que la case à droite',
      sameBelow: 'comme la case en dessous', differsBelow: 'autre que la case en dessous',
      signBroken: '{cells} sont reliées par {sign}, mais valent {digits}.',
      sign: 'Le signe entre {cells} et {cell} transmet le chiffre : {cell} prend {digit}.',
      'sign-run': 'Deux {other} dans les cases reliées par = feraient trois à la suite près de {cells} : {cell} prend {digit}.',
      'sign-count': 'Les signes de {line} prennent les {other} qu’elle peut encore tenir : {cell} prend {digit}.',
      rulesSigns: 'Dans les puzzles Tango les lignes peuvent se répéter ; = relie deux cases de même chiffre, × deux cases différentes.',
      title: 'zerone : le puzzle binaire',
      rules: 'Remplissez chaque case avec 0 ou 1 : jamais trois chiffres égaux côte à côte dans une ligne, autant ' +
        'de 0 que de 1 dans chaque ligne et colonne, et pas deux lignes ni deux colonnes identiques.',
      menu: 'Menu', close: 'Fermer', side: 'Côté', grade: 'Niveau', new: 'Nouveau', daily: 'Puzzle du jour',
      enter: 'Saisir un puzzle', games: 'Parties en cours', noGames: 'Aucune autre partie en cours.',
      lesson: 'Leçon', settings: 'Réglages', statistics: 'Statistiques', share: 'Partager', next: 'Puzzle suivant',
      hint: 'Indice', check: 'Vérifier', undo: 'Annuler', redo: 'Rétablir', more: 'Plus', save: 'Point de sauvegarde',
      restore: 'Revenir au point de sauvegarde', restart: 'Recommencer', play: 'Jouer', cancel: 'Annuler la saisie',
      board: 'Grille', timePlayed: 'temps de jeu', language: 'Langue', theme: 'Thème', themeAuto: 'comme l’appareil',
      themeLight: 'clair', themeDark: 'sombre', tiles: 'Cases', tilesDigits: 'chiffres', tilesColours: 'deux couleurs',
      instantMarks: 'Signaler tout de suite les règles enfreintes', showCounts: 'Afficher le nombre de 0 et de 1',
      otherDigit: 'Clic droit ou appui long place d’abord un 1',
      pasteLabel: 'Collez un puzzle : sa chaîne (1.0...........10), la grille qu’affiche zerone ou un code Unruly. ' +
        'Ctrl+Entrée pour jouer, Échap pour fermer.',
      keys: 'Cliquez ou touchez une case : vide, 0, 1. Touches : flèches, 0 et 1, espace pour vider, u annuler, ' +
        'r rétablir, h indice.',
      titleNew: 'Nouveau : {size}, {grade}', titleDaily: 'Puzzle du jour {date} : {size}, {grade}',
      titleEntered: 'Saisi : {size}, {grade}', titleSeveral: 'Saisi : {size}, plusieurs solutions',
      titleSite: '{name}, puzzle {number} : {size}, {grade}',
      solved: 'Résolu', solvedIn: 'Résolu en {time}. ', streak: 'Jours d’affilée : {days}.',
      cell: 'ligne {row}, colonne {column}', row: 'ligne {n}', column: 'colonne {n}', Row: 'Ligne {n}',
      Column: 'Colonne {n}', and: 'et', empty: 'vide', given: 'donnée', mistake: 'erreur', hintTarget: 'indice',
      reason: 'raison', countsOf: '{line} : {zeros, one: 1 zéro, other: {zeros} zéros}, {ones, one: 1 un, other: {ones} uns}',
      threeInARow: '{Line} a trois {digit} d’affilée : {cells}.',
      tooMany: '{Line} a plus de la moitié de ses cases à {digit} : {cells}.',
      equalLines: '{Line} répète la {other}.',
      pair: '{cells} valent {other} : la case voisine, {cell}, prend {digit}.',
      sandwich: '{cells} valent {other} : la case entre elles, {cell}, prend {digit}.',
      half: '{line} a déjà tous ses {other} ({cells}) : {cell} prend {digit}.',
      count: 'Un {other} en {cell} ne laisserait pas de place à ses derniers {digit} sans trois d’affilée dans ' +
        '{line} : {cell} prend {digit}.',
      line: 'Toute façon de compléter {line} met {digit} en {cell} (voir {cells}).',
      distinct: 'Un {other} en {cell} ferait de {line} la copie de {repeats} ({cells}) : {cell} prend {digit}.',
      trial: 'Un {other} en {cell} mène, pas à pas, à une ligne impossible à compléter : {cell} prend {digit}.',
      guess: 'Aucune technique ne s’applique ici ; la solution a {digit} en {cell}.',
      hintAgain: 'Appuyez de nouveau sur Indice pour le placer.',
      mistakes: 'Regardez {cells} : {n, one: ce chiffre diffère, other: ces chiffres diffèrent} de la solution.',
      mistakesMarked: '{n, one: 1 chiffre diffère, other: {n} chiffres diffèrent} de la solution : marqué.',
      noMistakes: 'Aucune erreur pour l’instant.', noSolutionNow: 'Avec vos chiffres, le puzzle n’a plus de ' +
        'solution : {cells} {n, one: est, other: sont} là où cela s’est gâté.',
      noSolution: 'Le puzzle n’a pas de solution.', several: 'Ce puzzle a plus d’une solution.',
      severalHint: 'Ce puzzle a plus d’une solution : les indices signalent les règles enfreintes et les chiffres ' +
        'qui ne laissent aucune solution.',
      savePoint: 'Point de sauvegarde posé : essayez un chiffre, puis revenez-y s’il échoue.',
      noPuzzle: 'Pas de puzzle {grade} de côté {side} : {reason}. Essayez un autre niveau ou côté.',
      notPuzzle: 'Ce n’est pas un puzzle : {reason}',
      badChars: 'il contient {chars}, or un puzzle ne contient que 0, 1 et . (ou -) pour une case vide.',
      badLength: '{cells} cases ne font pas une grille carrée.', oddSide: 'une grille de {size} ne se joue ' +
        'pas : le côté doit être pair.', badRow: 'la ligne {row} a {cells} cases, mais la grille a {rows} lignes.',
      empty_: 'il n’y a rien à jouer.', breaksRule: 'Ce puzzle enfreint une règle : {rule}',
      noSolutionPaste: 'Ce puzzle n’a pas de solution.', linkCopied: 'Lien copié : {url}',
      linkShown: 'Le lien de ce puzzle : {url}', noSuchPuzzle: 'Il n’y a pas de puzzle {number} ici ; ' +
        'les puzzles vont de 1 à {last}.', badLink: 'Ce lien ne désigne aucun puzzle : {reason}',
      welcome: 'Nouveau venu ? La leçon montre les règles et les premiers pas en une minute.',
      statsLine: '{size} {grade} : {solved} résolus, meilleur {best}, moyenne {average}',
      noStats: 'Rien de résolu pour l’instant.', lessonStep: 'Leçon {n} sur {of}', lessonSkip: 'Passer la leçon',
      lessonNext: 'Suivant', lessonDone: 'Voilà la leçon : maintenant un puzzle à vous.',
      lessonRules: 'Chaque ligne et colonne a autant de 0 que de 1, jamais trois chiffres égaux côte à côte, et ' +
        'deux lignes (ou colonnes) ne sont jamais identiques. Touchez une case pour 0, encore pour 1.',
      lessonTry: 'Placez le bon chiffre dans la case encadrée ; les cases cerclées montrent pourquoi.',
      lessonRight: 'Juste !', lessonWrong: 'Pas celui-là : regardez les cases cerclées.',
      resume: 'Reprendre', solvedGame: 'résolu', playedFor: '{time} de jeu',
    },
    de: {
      tilesAuto: 'Ziffern; Sonne und Mond bei Tango',
      today: 'Heute', earlier: 'Frühere Tage', continueGame: 'Weiter: {title}', copied: 'Kopiert',
      streakClassic: 'Serie {days} (Rekord {best})', streakTango: 'Tango {days} (Rekord {best})',
      daysInARow: '{days, one: 1 Tag, other: {days} Tage} in Folge (Rekord {best})',
      dailyNew: 'Noch nicht gespielt', dailyPlaying: 'Begonnen, {time}', dailySolved: 'Gelöst in {time}',
      dailyAssisted: 'Mit Hilfe gelöst in {time}', dailyLate: 'Später gelöst in {time}',
      archiveNote: 'Rätsel früherer Tage lassen sich jederzeit spielen; für die Serie zählt ein Tagesrätsel nur an seinem Tag.',
      classicShort: 'Klassisch', tangoShort: 'Tango', done: 'gelöst', notDone: 'nicht gelöst',
      resultHints: '{n, one: 1 Tipp, other: {n} Tipps}', noHints: 'keine Tipps',
      resultMistakes: '{n, one: 1 Fehler, other: {n} Fehler}', noMistakesShort: 'keine Fehler',
      assistedNote: 'Mit Hilfe gelöst: keine Bestzeit.', lateNote: 'Ein früherer Tag: gelöst, aber ohne Serie.',
      friendTime: 'Von einem Freund gelöst in {time}.', friendSlower: 'Dein Freund war {time} schneller.',
      friendFaster: 'Du warst {time} schneller als dein Freund.', friendSame: 'Gleich schnell wie dein Freund.',
      making: 'Ein Rätsel entsteht…', zoomIn: 'Vergrößern', zoomOut: 'Verkleinern', zerosShort: '0en', onesShort: '1en',
      linkUnreadable: 'die Adresse enthält unlesbare Zeichen.', linkNotDate: '„{text}“ ist kein Datum.',
      linkNotYet: 'das Rätsel vom {date} ist noch nicht erschienen: komm an dem Tag wieder.',
      linkRules: 'es gibt keine Regeln „{text}“: classic, repeat oder tango.', linkSide: 'die Seite muss gerade sein, 4 bis 20.',
      linkGrade: 'die Stufe muss 1 bis 5 sein.', linkSeed: 'der Startwert muss eine ganze Zahl sein.',
      linkNothing: 'er nennt weder Seite noch Tag noch Vorgaben.',
      notStored: 'Dieser Browser speichert nichts: Das Spiel geht verloren, wenn die Seite schließt.',
      siteChoose: 'Wähle ein Rätsel.', sitePuzzle: 'Rätsel {number}', sitePuzzleSolved: 'Rätsel {number}, gelöst',
      techniques: { pair: 'Paar', sandwich: 'Sandwich', half: 'Hälfte', count: 'Zählen', line: 'Linie', distinct: 'Verschieden', trial: 'Versuch', guess: 'Raten', sign: 'Zeichen', 'sign-run': 'Zeichen und Reihe', 'sign-count': 'Zeichen und Zählen' },
      rulesChoice: 'Regeln', rulesClassic: 'klassisch', rulesRepeat: 'Linien dürfen sich wiederholen', rulesTango: 'Tango (Zeichen)',
      dailyTango: 'Tango des Tages', titleTango: 'Tango des Tages {date}: {size}, {grade}',
      tilesSymbols: 'Sonne und Mond', sameRight: 'gleich dem Feld rechts', differsRight: 'anders als das Feld rechts',
      sameBelow: 'gleich dem Feld darunter', differsBelow: 'anders als das Feld darunter',
      signBroken: '{cells} sind durch {sign} verbunden, haben aber {digits}.',
      sign: 'Das Zeichen zwischen {cells} und {cell} gibt die Ziffer weiter: {cell} bekommt {digit}.',
      'sign-run': 'Zwei {other}en in den durch = verbundenen Feldern ergäben drei in einer Reihe neben {cells}: {cell} bekommt {digit}.',
      'sign-count': 'Die Zeichen in {line} nehmen die {other}en, für die sie noch Platz hat: {cell} bekommt {digit}.',
      rulesSigns: 'In Tango-Rätseln dürfen sich Linien wiederholen; = verbindet zwei Felder mit gleicher Ziffer, × zwei verschiedene.',
      title: 'zerone: das binäre Rätsel',
      rules: 'Fülle jedes Feld mit 0 oder 1: nie drei gleiche Ziffern nebeneinander in einer Linie, gleich viele ' +
        'Nullen wie Einsen in jeder Zeile und Spalte, und keine zwei Zeilen oder Spalten gleich.',
      menu: 'Menü', close: 'Schließen', side: 'Seite', grade: 'Stufe', new: 'Neu', daily: 'Rätsel des Tages',
      enter: 'Rätsel eingeben', games: 'Laufende Spiele', noGames: 'Kein anderes Spiel läuft.',
      lesson: 'Lektion', settings: 'Einstellungen', statistics: 'Statistik', share: 'Teilen', next: 'Nächstes Rätsel',
      hint: 'Tipp', check: 'Prüfen', undo: 'Rückgängig', redo: 'Wiederholen', more: 'Mehr', save: 'Speicherpunkt',
      restore: 'Zurück zum Speicherpunkt', restart: 'Neu beginnen', play: 'Spielen', cancel: 'Abbrechen',
      board: 'Spielfeld', timePlayed: 'Spielzeit', language: 'Sprache', theme: 'Farbschema', themeAuto: 'wie das Gerät',
      themeLight: 'hell', themeDark: 'dunkel', tiles: 'Felder', tilesDigits: 'Ziffern', tilesColours: 'zwei Farben',
      instantMarks: 'Regelverstöße sofort zeigen', showCounts: 'Anzahl der Nullen und Einsen zeigen',
      otherDigit: 'Rechtsklick oder langes Drücken setzt zuerst eine 1',
      pasteLabel: 'Füge ein Rätsel ein: seine Zeichenkette (1.0...........10), das Gitter, das zerone druckt, oder ' +
        'eine Unruly-Kennung. Strg+Enter spielt, Escape schließt.',
      keys: 'Klicke oder tippe auf ein Feld: leer, 0, 1. Tasten: Pfeile, 0 und 1, Leertaste löscht, u rückgängig, ' +
        'r wiederholen, h Tipp.',
      titleNew: 'Neu: {size}, {grade}', titleDaily: 'Rätsel des Tages {date}: {size}, {grade}',
      titleEntered: 'Eingegeben: {size}, {grade}', titleSeveral: 'Eingegeben: {size}, mehrere Lösungen',
      titleSite: '{name}, Rätsel {number}: {size}, {grade}',
      solved: 'Gelöst', solvedIn: 'Gelöst in {time}. ', streak: 'Tage in Folge: {days}.',
      cell: 'Zeile {row}, Spalte {column}', row: 'Zeile {n}', column: 'Spalte {n}', Row: 'Zeile {n}',
      Column: 'Spalte {n}', and: 'und', empty: 'leer', given: 'vorgegeben', mistake: 'Fehler', hintTarget: 'Tipp',
      reason: 'Grund', countsOf: '{line}: {zeros, one: 1 Null, other: {zeros} Nullen}, {ones, one: 1 Eins, other: {ones} Einsen}',
      threeInARow: '{Line} hat dreimal {digit} in Folge: {cells}.',
      tooMany: '{Line} hat mehr als die Hälfte {digit}: {cells}.',
      equalLines: '{Line} wiederholt {other}.',
      pair: '{cells} haben {other}: das Feld daneben, {cell}, bekommt {digit}.',
      sandwich: '{cells} haben {other}: das Feld dazwischen, {cell}, bekommt {digit}.',
      half: '{line} hat schon alle ihre {other} ({cells}): {cell} bekommt {digit}.',
      count: 'Eine {other} in {cell} ließe {line} keinen Platz für die letzten {digit} ohne drei in Folge: ' +
        '{cell} bekommt {digit}.',
      line: 'Jede Art, {line} zu vervollständigen, setzt {digit} in {cell} (siehe {cells}).',
      distinct: 'Eine {other} in {cell} machte {line} gleich {repeats} ({cells}): {cell} bekommt {digit}.',
      trial: 'Eine {other} in {cell} führt Schritt für Schritt zu einer Linie ohne gültige Lösung: {cell} bekommt {digit}.',
      guess: 'Hier hilft keine Technik; die Lösung hat {digit} in {cell}.',
      hintAgain: 'Drücke noch einmal Tipp, um sie einzutragen.',
      mistakes: 'Sieh dir {cells} an: {n, one: diese Ziffer weicht, other: diese Ziffern weichen} von der Lösung ab.',
      mistakesMarked: '{n, one: 1 Ziffer weicht, other: {n} Ziffern weichen} von der Lösung ab: markiert.',
      noMistakes: 'Bisher keine Fehler.', noSolutionNow: 'Mit deinen Ziffern hat das Rätsel keine Lösung mehr: ' +
        '{cells} {n, one: ist, other: sind} die Stelle, an der es schiefging.',
      noSolution: 'Das Rätsel hat keine Lösung.', several: 'Dieses Rätsel hat mehr als eine Lösung.',
      severalHint: 'Dieses Rätsel hat mehr als eine Lösung: Tipps zeigen Regelverstöße und Ziffern, die keine ' +
        'Lösung lassen.',
      savePoint: 'Speicherpunkt gesetzt: probiere eine Ziffer und kehre zurück, wenn sie scheitert.',
      noPuzzle: 'Kein Rätsel der Stufe {grade} mit Seite {side}: {reason}. Versuche eine andere Stufe oder Seite.',
      notPuzzle: 'Das ist kein Rätsel: {reason}',
      badChars: 'es enthält {chars}, aber ein Rätsel enthält nur 0, 1 und . (oder -) für ein leeres Feld.',
      badLength: '{cells} Felder ergeben kein quadratisches Spielfeld.', oddSide: 'ein Spielfeld von ' +
        '{size} geht nicht: die Seite muss gerade sein.', badRow: 'Zeile {row} hat {cells} Felder, aber ' +
        'das Gitter hat {rows} Zeilen.',
      empty_: 'es gibt nichts zu spielen.', breaksRule: 'Das Rätsel verstößt gegen eine Regel: {rule}',
      noSolutionPaste: 'Das Rätsel hat keine Lösung.', linkCopied: 'Link kopiert: {url}',
      linkShown: 'Der Link zu diesem Rätsel: {url}', noSuchPuzzle: 'Hier gibt es kein Rätsel {number}; ' +
        'die Rätsel sind von 1 bis {last} nummeriert.', badLink: 'Dieser Link nennt kein Rätsel: {reason}',
      welcome: 'Neu hier? Die Lektion zeigt die Regeln und die ersten Schritte in einer Minute.',
      statsLine: '{size} {grade}: {solved} gelöst, beste {best}, Schnitt {average}',
      noStats: 'Noch nichts gelöst.', lessonStep: 'Lektion {n} von {of}', lessonSkip: 'Lektion überspringen',
      lessonNext: 'Weiter', lessonDone: 'Das war die Lektion: jetzt ein eigenes Rätsel.',
      lessonRules: 'Jede Zeile und Spalte hat gleich viele Nullen wie Einsen, nie drei gleiche Ziffern ' +
        'nebeneinander, und keine zwei Zeilen (oder Spalten) sind gleich. Tippe auf ein Feld für 0, noch einmal für 1.',
      lessonTry: 'Setze die richtige Ziffer in das umrahmte Feld; die eingekreisten Felder zeigen, warum.',
      lessonRight: 'Richtig!', lessonWrong: 'Nicht diese: sieh dir die eingekreisten Felder an.',
      resume: 'Weiterspielen', solvedGame: 'gelöst', playedFor: '{time} gespielt',
    },
  };

  // The grades' names, by level.
  const kGrades = {
    en: ['beginner', 'easy', 'medium', 'hard', 'expert', 'guessing'],
    nl: ['beginner', 'makkelijk', 'gemiddeld', 'moeilijk', 'expert', 'gokken'],
    fr: ['débutant', 'facile', 'moyen', 'difficile', 'expert', 'hasard'],
    de: ['Anfänger', 'leicht', 'mittel', 'schwer', 'Experte', 'Raten'],
  };

  function chosenLanguage(saved) {
    if (saved && kWords[saved]) return saved;
    for (const tag of navigator.languages ?? [navigator.language]) {
      const code = String(tag).slice(0, 2).toLowerCase();
      if (kWords[code]) return code;
    }
    return 'en';
  }

  class Words {
    constructor(language) {
      this.symbols = false;
      this.use(language);
    }

    use(language) {
      this.language = kWords[language] ? language : 'en';
      this.table = kWords[this.language];
      document.documentElement.lang = this.language;
    }

    // The entry `key` with its {names} filled in; {n, one: ..., other: ...}
    // picks by n. While the board shows suns and moons (`symbols`), the
    // sentences that name digits name them instead.
    say(key, values = {}) {
      const sunMoon = this.symbols ? exports.kSunMoonSentences[this.language][key] : undefined;
      const text = sunMoon ?? (typeof this.table[key] === 'string' ? this.table[key] : kWords.en[key] ?? key);
      const filled = fill(text, values);
      return this.language === 'fr' ? frenchSpaces(filled) : filled;
    }

    // What a cell holding `digit` ('0' or '1') is called: the digit, or its symbol.
    digit(digit) { return this.symbols ? exports.sunMoonNouns(this.language)[Number(digit)] : digit; }

    // The values naming `digit` (and the other) in a sentence.
    digitValues(digit) {
      return this.symbols ? exports.sunMoonValues(this.language, Number(digit)) : { digit, other: 1 - digit };
    }

    grade(level) { return kGrades[this.language][level - 1] ?? String(level); }

    // "6×6", "8×6 Tango (signs)": a board's size, and its rules unless classic.
    size({ width, height, side, rules }) {
      const size = `${width ?? side}×${height ?? side}`;
      return !rules || rules === 'classic' ? size : `${size} ${this.rulesName(rules)}`;
    }

    rulesName(rules) {
      return this.say({ classic: 'rulesClassic', repeat: 'rulesRepeat', tango: 'rulesTango' }[rules] ?? 'rulesClassic');
    }

    // "Pair", "Paar", "Paire": a technique's name, as the library names it in English.
    technique(name) { return this.table.techniques[name] ?? name; }

    // A cell given as [row, column], counted from 0 by the library.
    cell([row, column]) { return this.say('cell', { row: row + 1, column: column + 1 }); }

    // "row 1, column 2 and row 1, column 3"
    cells(list) {
      const named = list.map((cell) => this.cell(cell));
      if (named.length <= 1) return named.join('');
      return `${named.slice(0, -1).join('; ')} ${this.say('and')} ${named[named.length - 1]}`;
    }

    line(inRow, index, capital = false) {
      return this.say(capital ? (inRow ? 'Row' : 'Column') : (inRow ? 'row' : 'column'), { n: index + 1 });
    }

    // A rule break as the library locates it: {rule, row | column, digit | repeats, cells}.
    rule(broken) {
      if (broken.rule === 'sign') {
        const digits = broken.sign === '=' ? [broken.digit, 1 - broken.digit] : [broken.digit, broken.digit];
        const named = digits.map((d) => (this.symbols ? this.digitValues(d).aDigit : d));
        return this.say('signBroken', { cells: this.cells(broken.cells), sign: broken.sign === '=' ? '=' : '×',
                                        digits: `${named[0]} ${this.say('and')} ${named[1]}` });
      }
      const inRow = broken.row !== undefined, index = inRow ? broken.row : broken.column;
      const key = { 'three-in-a-row': 'threeInARow', 'too-many': 'tooMany', 'equal-lines': 'equalLines' }[broken.rule];
      return this.say(key, {
        Line: this.line(inRow, index, true), ...this.digitValues(broken.digit), cells: this.cells(broken.cells),
        other: broken.repeats !== undefined ? this.line(inRow, broken.repeats) : '',
      });
    }

    // A step of the library's hint: {technique, cell, digit, because, row | column,
    // and for a distinct step the line it would repeat}.
    step(hint) {
      const [row, column] = hint.cell;
      const inRow = hint.column === undefined;
      return this.say(hint.technique, {
        cell: this.cell(hint.cell), cells: this.cells(hint.because), ...this.digitValues(hint.digit),
        line: this.line(inRow, inRow ? hint.row ?? row : hint.column), row, column,
        repeats: hint.repeats !== undefined ? this.line(inRow, hint.repeats) : '',
      });
    }

    date(date) { return date.toLocaleDateString(this.language, { year: 'numeric', month: 'long', day: 'numeric' }); }
    number(n) { return n.toLocaleString(this.language); }
  }

  // French sets a space that never breaks before : and », a thin one before ; ! and ?, and one after «.
  function frenchSpaces(text) {
    return text.replace(/ ([:»])/g, '\u00a0$1').replace(/ ([;!?])/g, '\u202f$1').replace(/« /g, '«\u00a0');
  }

  function fill(text, values) {
    return text.replace(/\{(\w+), one: ([^,{}]*(?:\{\w+\}[^,{}]*)*), other: ([^{}]*(?:\{\w+\}[^{}]*)*)\}|\{(\w+)\}/g,
      (match, pluralName, one, other, name) => {
        if (pluralName) return fill(values[pluralName] === 1 ? one : other, values);
        return values[name] !== undefined ? String(values[name]) : match;
      });
  }

  exports.Words = Words;
  exports.chosenLanguage = chosenLanguage;
  exports.kLanguages = kLanguages;
})(window.ZeronePlayer ??= {});
