/*
 * Holds the words a book prints in four languages, and fills in and capitalises them. Each
 * language is one constant BookWords initialised by position, so its strings must keep the order
 * of the struct's members, the same in each table. BookWordsFor hands out a pointer to a table,
 * and BookCommand uses it to check --lang before any work. Names in braces, such as {section}, are
 * places for FillIn, which works on a copy, as Capitalised does, so the tables never change and
 * there is no other state to share.
 */
#include "maker/book_words.h"

#include <cctype>
#include <utility>

namespace maker {
namespace {

// French sets a no-break space (U+00A0) before its colons and semicolons,
// which keeps them on their word's line.
constexpr BookWords kEnglish = {
    "Binary puzzles",
    "binary puzzle, takuzu, binairo, 0h h1, logic puzzle",
    "How to play",
    "Fill every empty cell with 0 or 1, so that:",
    "no row and no column holds three equal digits side by side;",
    "every row and every column holds as many 0s as 1s;",
    "no two rows are the same, and no two columns are the same.",
    "in puzzles headed classic, no two rows and no two columns are the same (others may repeat them);",
    "two cells joined by = hold the same digit, two joined by x different digits.",
    "Each puzzle has exactly one solution, reached by reasoning alone, without guessing.",
    "Each puzzle has exactly one solution. Those graded {guessing} need a guess somewhere; the others are solved "
    "by reasoning alone.",
    "How to start: two equal digits side by side are flanked by the other digit; two equal digits with one cell "
    "between them have the other digit in that cell; once a line holds half its cells of one digit, its other cells "
    "take the other.",
    "A puzzle", "Its solution", "The grades",
    {"beginner", "easy", "medium", "hard", "expert", "guessing"},
    {"look for pairs: next to two equal digits, and between two equal digits one cell apart, goes the other digit.",
     "count as well: once a row or column holds half its cells of one digit, the rest take the other.",
     "count what is left: the last 0 or 1 of a line cannot go where it would leave three in a row.",
     "think of whole lines: what every way of finishing a line agrees on, and that a line may not copy a full one.",
     "try a digit: when it runs into trouble within a few moves, the cell holds the other.",
     "somewhere you will have to guess: reasoning alone does not finish the grid."},
    "Contents", "Solutions", "Solutions: {section}",
    "Puzzle ", "Solution ",
    "Made with zerone {version}",
    "Volume {number}",
    "{count} binary puzzles of {sides}, {grades}", "side {from}", "sides {from} to {to}", "{from} to {to}",
};

// The rules are clauses that finish the sentence begun by "zo dat:", hence the verb at the end of
// each; a reworded one has to fit behind that opening. Their punctuation is part of the text: the
// uniqueness rule closes the list with a full stop, while the variant for puzzles headed classic
// ends in a semicolon because the rule on joined cells can follow. Names in braces stay in
// English, since FillIn looks for them letter by letter, and the word classic is the same in all
// four tables. The six grade names and the six hints after them run in the same order, easiest
// first.
constexpr BookWords kDutch = {
    "Binaire puzzels",
    "binaire puzzel, binairo, takuzu, 0h h1, logische puzzel",
    "Zo speel je",
    "Vul elk leeg vak met 0 of 1, zo dat:",
    "geen rij en geen kolom drie gelijke cijfers naast elkaar heeft;",
    "elke rij en elke kolom evenveel nullen als enen heeft;",
    "geen twee rijen gelijk zijn, en geen twee kolommen gelijk zijn.",
    "in puzzels met classic in de kop geen twee rijen en geen twee kolommen gelijk zijn (in de andere mag dat wel);",
    "twee vakken verbonden door = hetzelfde cijfer hebben, twee verbonden door x verschillende cijfers.",
    "Elke puzzel heeft precies één oplossing, te vinden door alleen te redeneren, zonder te gokken.",
    "Elke puzzel heeft precies één oplossing. Bij de puzzels van de graad {guessing} moet je ergens gokken; de "
    "andere los je op door alleen te redeneren.",
    "Zo begin je: naast twee gelijke cijfers naast elkaar staat het andere cijfer; staan twee gelijke cijfers met "
    "één vak ertussen, dan krijgt dat vak het andere cijfer; heeft een rij of kolom de helft van haar vakken met "
    "één cijfer gevuld, dan krijgen de overige vakken het andere.",
    "Een puzzel", "De oplossing", "De graden",
    {"beginner", "makkelijk", "gemiddeld", "moeilijk", "expert", "gokken"},
    {"zoek paren: naast twee gelijke cijfers, en tussen twee gelijke cijfers met één vak ertussen, komt het andere "
     "cijfer.",
     "tel ook: heeft een rij of kolom de helft van haar vakken met één cijfer, dan krijgen de overige het andere.",
     "tel wat er over is: de laatste 0 of 1 van een rij kan niet staan waar hij drie op een rij achterlaat.",
     "denk in hele rijen: wat elke manier om een rij af te maken gemeen heeft, en dat een rij geen volle rij mag "
     "kopiëren.",
     "probeer een cijfer: loopt het binnen een paar zetten vast, dan hoort in het vak het andere.",
     "ergens moet je gokken: met redeneren alleen kom je er niet."},
    "Inhoud", "Oplossingen", "Oplossingen: {section}",
    "Puzzel ", "Oplossing ",
    "Gemaakt met zerone {version}",
    "Deel {number}",
    "{count} binaire puzzels van {sides}, {grades}", "zijde {from}", "zijde {from} tot {to}", "{from} tot {to}",
};

constexpr BookWords kFrench = {
    "Puzzles binaires",
    "puzzle binaire, takuzu, binairo, 0h h1, jeu de logique",
    "Comment jouer",
    "Remplissez chaque case vide avec 0 ou 1, de sorte que\u00a0:",
    "aucune ligne et aucune colonne ne contienne trois chiffres égaux côte à côte\u00a0;",
    "chaque ligne et chaque colonne contienne autant de 0 que de 1\u00a0;",
    "deux lignes ne soient jamais identiques, ni deux colonnes.",
    "dans les grilles marquées classic, deux lignes ou deux colonnes ne soient jamais identiques (les autres "
    "peuvent se répéter)\u00a0;",
    "deux cases reliées par = contiennent le même chiffre, deux cases reliées par x des chiffres différents.",
    "Chaque grille a une seule solution, que l’on trouve par le raisonnement seul, sans deviner.",
    "Chaque grille a une seule solution. Celles du niveau {guessing} demandent de deviner quelque part\u00a0; les "
    "autres se résolvent par le raisonnement seul.",
    "Pour commencer\u00a0: à côté de deux chiffres égaux voisins va l’autre chiffre\u00a0; entre deux chiffres "
    "égaux séparés d’une case, cette case prend l’autre chiffre\u00a0; dès qu’une ligne ou une colonne contient la "
    "moitié de ses cases d’un chiffre, ses autres cases prennent l’autre.",
    "Une grille", "Sa solution", "Les niveaux",
    {"débutant", "facile", "moyen", "difficile", "expert", "hasard"},
    {"cherchez les paires\u00a0: à côté de deux chiffres égaux, et entre deux chiffres égaux séparés d’une case, va "
     "l’autre chiffre.",
     "comptez aussi\u00a0: quand une ligne contient la moitié de ses cases d’un chiffre, les autres prennent l’autre.",
     "comptez ce qui reste\u00a0: le dernier 0 ou 1 d’une ligne ne peut pas aller là où il laisserait trois chiffres "
     "égaux de suite.",
     "pensez en lignes entières\u00a0: ce que toutes les façons de finir une ligne ont en commun, et qu’une ligne ne "
     "peut pas copier une ligne pleine.",
     "essayez un chiffre\u00a0: s’il mène à une impasse en quelques coups, la case prend l’autre.",
     "il faudra deviner quelque part\u00a0: le raisonnement seul ne finit pas la grille."},
    "Sommaire", "Solutions", "Solutions\u00a0: {section}",
    "Grille ", "Solution ",
    "Réalisé avec zerone {version}",
    "Volume {number}",
    "{count} grilles binaires de {sides}, {grades}", "côté {from}", "côtés {from} à {to}", "{from} à {to}",
};

// Nouns keep their capital even inside a sentence, so "Anfänger", "Experte" and "Raten" stand
// beside the lower-case "leicht", "mittel" and "schwer"; evening them out would be wrong German.
// In the line that sums up the book, the article "der" before {sides} fits both "Seitenlänge 8"
// and "Seitenlängen 6 bis 10", so one sentence serves a single side and a range. The rules end in
// their verbs to follow "sodass:".
constexpr BookWords kGerman = {
    "Binäre Rätsel",
    "binäres Rätsel, Binoxxo, Takuzu, Binairo, 0h h1, Logikrätsel",
    "So wird gespielt",
    "Füllen Sie jedes leere Feld mit 0 oder 1, sodass:",
    "keine Zeile und keine Spalte drei gleiche Ziffern nebeneinander enthält;",
    "jede Zeile und jede Spalte gleich viele Nullen wie Einsen enthält;",
    "keine zwei Zeilen gleich sind und keine zwei Spalten gleich sind.",
    "in Rätseln mit classic in der Überschrift keine zwei Zeilen und keine zwei Spalten gleich sind (in den anderen "
    "dürfen sie sich wiederholen);",
    "zwei durch = verbundene Felder dieselbe Ziffer enthalten, zwei durch x verbundene verschiedene Ziffern.",
    "Jedes Rätsel hat genau eine Lösung, die sich allein durch Nachdenken finden lässt, ohne Raten.",
    "Jedes Rätsel hat genau eine Lösung. Bei denen der Stufe {guessing} muss irgendwo geraten werden; die anderen "
    "lassen sich allein durch Nachdenken lösen.",
    "Der Anfang: Neben zwei gleichen Ziffern nebeneinander steht die andere Ziffer; stehen zwei gleiche Ziffern mit "
    "einem Feld Abstand, erhält dieses Feld die andere; sobald eine Zeile oder Spalte zur Hälfte mit einer Ziffer "
    "gefüllt ist, erhalten die übrigen Felder die andere.",
    "Ein Rätsel", "Seine Lösung", "Die Stufen",
    {"Anfänger", "leicht", "mittel", "schwer", "Experte", "Raten"},
    {"Paare suchen: neben zwei gleichen Ziffern und zwischen zwei gleichen Ziffern mit einem Feld Abstand steht die "
     "andere Ziffer.",
     "auch zählen: ist eine Zeile oder Spalte zur Hälfte mit einer Ziffer gefüllt, erhalten die übrigen Felder die "
     "andere.",
     "den Rest zählen: die letzte 0 oder 1 einer Zeile kann nicht dort stehen, wo sie drei gleiche in Folge übrig "
     "ließe.",
     "in ganzen Zeilen denken: worin alle Arten, eine Zeile zu füllen, übereinstimmen, und dass keine Zeile eine "
     "volle kopieren darf.",
     "eine Ziffer versuchen: führt sie in wenigen Zügen in einen Widerspruch, gehört die andere ins Feld.",
     "irgendwo muss geraten werden: Nachdenken allein füllt das Gitter nicht."},
    "Inhalt", "Lösungen", "Lösungen: {section}",
    "Rätsel ", "Lösung ",
    "Erstellt mit zerone {version}",
    "Band {number}",
    "{count} binäre Rätsel der {sides}, {grades}", "Seitenlänge {from}", "Seitenlängen {from} bis {to}",
    "{from} bis {to}",
};

}  // namespace

// Matches the code exactly, so "EN" finds nothing. The tables last as long as the program, so the
// pointer stays valid and nobody frees it. A new language also has to be named in the --lang help
// and message in book_command.cpp.
const BookWords* BookWordsFor(const std::string& language) {
  if (language == "en") return &kEnglish;
  if (language == "nl") return &kDutch;
  if (language == "fr") return &kFrench;
  if (language == "de") return &kGerman;
  // Null, not English as a fallback, lets BookCommand refuse an unknown language.
  return nullptr;
}

// The values are put in one after another, in the order given, so a later one also fills places
// that an earlier value brought in. A name the text lacks is passed over, and a place without a
// value stays as it is, braces included.
std::string FillIn(std::string text, std::initializer_list<std::pair<const char*, std::string>> values) {
  for (const auto& [name, value] : values) {
    const std::string key = std::string("{") + name + "}";
    // The search goes on behind the value just put in, so a value that contains its own key is not
    // expanded for ever. In "Volume {number}" the key is found at 7 and replaced by "2", and the
    // next search starts at 8, the end of "Volume 2", and finds nothing.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

// Changes the first byte alone, and in the default C locale only an ASCII letter. The tables'
// strings begin with ASCII characters, so "débutant" becomes "Débutant"; one beginning with "é"
// would come back unchanged.
std::string Capitalised(std::string text) {
  // The cast matters because toupper is undefined for negative values, which a plain char can hold
  // for the bytes of accented letters. Empty text has no first byte to change.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace maker
