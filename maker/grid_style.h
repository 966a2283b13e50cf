// How every printed grid looks, in the book and in the files `draw` writes
// alike: thin lines between the cells inside a thick frame, the digits
// centred at a share of the cell.
#pragma once

namespace maker {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kCellLine = 0.15;   // millimetres
constexpr double kFrameLine = 0.6;   // millimetres
constexpr double kDigitShare = 0.62; // a digit's size, of its cell's

}  // namespace maker
