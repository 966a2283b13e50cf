// Fixed benchmark inputs, the same on every run.
#pragma once

#include <random>

#include "zerone/zerone.h"

// A board of side n whose cells are each defined with the given probability
// and hold a random digit, from a fixed seed.
inline zerone::Zerone FixedRandomBoard(int n, double density, unsigned seed) {
  std::mt19937 rng(seed);
  std::bernoulli_distribution defined(density);
  zerone::Zerone board = zerone::New(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (defined(rng)) board.Board[i][j] = {true, static_cast<std::int8_t>(rng() % 2)};
  return board;
}
