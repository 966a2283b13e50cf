// Boards in the forms people have them: the string form (a '-' for an
// empty cell too), the grid that zerone prints (a row a line, digits and
// dots with or without spaces between them), and Unruly's game IDs.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "zerone/error.h"
#include "zerone/zerone.h"

namespace zerone {

// A board read from any of the forms above; surrounding white space and
// blank lines are ignored. An Unruly ID ("10x10u:desc") must be square and
// ask for unique rows and columns (the "u"): without it, Unruly allows equal
// rows, which the binary puzzle does not. Fails with one line saying what
// is wrong and where.
std::pair<std::optional<Zerone>, Error> ReadBoard(const std::string& text);

// The board as an Unruly game ID with unique rows and columns, as Unruly
// writes them: "6x6u:ADDBDHDcg".
std::string UnrulyGameId(const Zerone& board);

}  // namespace zerone
