// Reads a board in its string form, tells whether it has no solution, one,
// or several, and prints a new 8x8 puzzle.
//   count_and_build 1.0...........10
#include <zerone/build.h>
#include <zerone/zerone.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <board>\n", argv[0]);
    return 2;
  }
  auto [board, err] = zerone::NewFromString(argv[1]);
  if (err) {
    std::fprintf(stderr, "%s\n", err->Error().c_str());
    return 1;
  }
  // Counting stops at two: enough to tell a puzzle with a unique solution.
  auto [count, countErr] = board->CountSolutions(2, 0);
  if (countErr) {
    std::fprintf(stderr, "%s\n", countErr->Error().c_str());
    return 1;
  }
  std::printf("%s\n", count == 0 ? "no solution" : count == 1 ? "one solution" : "several solutions");

  // Side 8, uniqueness by search, one-minute limits, 55 to 62 % empty cells.
  auto [puzzle, buildErr] = zerone::NewRandomZerone(8, false, "example", 60 * zerone::Second, 60 * zerone::Second, 55, 62);
  if (buildErr) {
    std::fprintf(stderr, "%s\n", buildErr->Error().c_str());
    return 1;
  }
  std::printf("%s\n", puzzle->ToString().c_str());
  return 0;
}
