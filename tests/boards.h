// Boards for tests: fixed examples and random ones.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "zerone/error.h"
#include "zerone/zerone.h"

// A board from its string form; the test fails on a refused text.
zerone::Zerone FromString(const std::string& text);

// A board of side n whose cells are each defined with the given probability,
// holding a random digit.
zerone::Zerone RandomBoard(std::mt19937& rng, int n, double density);

// A random complete valid grid of even side n with a share of its cells emptied.
zerone::Zerone BlankedValidGrid(std::mt19937& rng, int n, double blanked);

// A classic square puzzle made to a grade, as the Zerone boards it views.
struct SquarePuzzle {
  zerone::Zerone puzzle, solution;
  int level;
};
std::pair<std::optional<SquarePuzzle>, zerone::Error> MakeSquare(int side, int level, std::uint64_t seed);
