// Boards for tests: fixed examples and random ones.
#pragma once

#include <random>
#include <string>

#include "zerone/zerone.h"

// A board from its string form; the test fails on a refused text.
zerone::Zerone FromString(const std::string& text);

// A board of side n whose cells are each defined with the given probability,
// holding a random digit.
zerone::Zerone RandomBoard(std::mt19937& rng, int n, double density);

// A random complete valid grid of even side n with a share of its cells emptied.
zerone::Zerone BlankedValidGrid(std::mt19937& rng, int n, double blanked);
