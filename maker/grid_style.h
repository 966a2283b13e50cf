// How every printed grid looks, in the book and in the files `draw` writes
// alike: thin lines between the cells inside a thick frame, the digits
// centred at a share of the cell, signs (= and x) on the edges they join.
#pragma once

namespace maker {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kCellLine = 0.15;   // millimetres
constexpr double kFrameLine = 0.6;   // millimetres
constexpr double kDigitShare = 0.62; // a digit's size, of its cell's
constexpr double kSignShare = 0.12;  // half a sign's width, of its cell's side
constexpr double kSignPatch = 0.2;   // half the paper cleared under it, of its cell's side
constexpr double kSignLine = 0.35;   // millimetres

}  // namespace maker
