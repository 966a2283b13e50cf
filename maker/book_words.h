// Every word a book prints, one table per language: English, and the
// languages of the puzzle's home countries (Dutch, French, German).
#pragma once

#include <array>
#include <string>

namespace maker {

struct BookWords {
  const char* title;  // the default title
  const char* keywords;
  const char* howToPlay;
  const char* fill;  // before the rules, which follow as a numbered list
  const char* noThree;
  const char* balanced;
  const char* distinct;
  const char* distinctInClassic;  // a book of classic puzzles and others whose lines may repeat
  const char* signs;
  const char* reasoning;        // every puzzle solved by reasoning alone
  const char* someGuessing;     // {guessing}: the grade's name
  const char* howToStart;
  const char* aPuzzle, *itsSolution, *theGrades;
  std::array<const char*, 6> grades;  // names, by level
  std::array<const char*, 6> needs;   // what each grade asks, in plain words
  const char* contents, *solutions, *solutionsOf;  // solutionsOf: {section}
  const char* puzzle, *solution;                   // before a grid's number
  const char* madeWith;                            // {version}
  const char* volume;                              // {number}
  // The document's subject: {count} puzzles, {sides}, {grades}; a range of
  // sides or grades as {from} and {to}.
  const char* subject, *side, *sides, *range;
};

// The table of a language ("en", "nl", "fr", "de"), or none.
const BookWords* BookWordsFor(const std::string& language);

// The text with each "{name}" replaced by its value.
std::string FillIn(std::string text, std::initializer_list<std::pair<const char*, std::string>> values);

// The text with its first letter a capital (ASCII letters; the tables
// write the others as they are printed).
std::string Capitalised(std::string text);

}  // namespace maker
