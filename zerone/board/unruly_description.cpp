#include "zerone/board/unruly_description.h"

#include <cctype>

namespace zerone {
namespace {

constexpr int kMostSkipped = 25;

}  // namespace

Error ReadUnrulyDescription(std::string_view description, int cells, const std::function<void(int, int)>& put) {
  int cell = 0;
  for (const char c : description) {
    if (!std::isalpha(static_cast<unsigned char>(c)))
      return NewError(std::string("invalid char in the Unruly description: '") + c + "'");
    const int skip = std::tolower(static_cast<unsigned char>(c)) - 'a';
    cell += skip;
    if (skip == kMostSkipped) continue;
    if (cell < cells) put(cell, std::isupper(static_cast<unsigned char>(c)) ? 1 : 0);
    ++cell;
  }
  if (cell > cells + 1) return NewError("the Unruly description runs past the board's " + std::to_string(cells) + " cells");
  return nullptr;
}

std::string UnrulyDescription(int cells, const std::function<int(int)>& digitAt) {
  std::string description;
  int run = 0;
  for (int k = 0; k < cells; ++k) {
    const int digit = digitAt(k);
    if (digit < 0) {
      ++run;
      continue;
    }
    // Unruly writes a long skip in the case of the digit that follows it.
    for (; run >= kMostSkipped; run -= kMostSkipped) description += digit ? 'Z' : 'z';
    description += static_cast<char>((digit ? 'A' : 'a') + run);
    run = 0;
  }
  // As Unruly ends every description: the trailing empty cells (maybe
  // none) skipped by a digit placed past the end.
  for (; run >= kMostSkipped; run -= kMostSkipped) description += 'z';
  description += static_cast<char>('a' + run);
  return description;
}

}  // namespace zerone
