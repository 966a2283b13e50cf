/*
 * Writes a 128-bit count in decimal, lowest digit first; 0 gives "0".
 */
#include "zerone/uint128.h"

namespace zerone {

std::string DecimalString(Uint128 count) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(count % 10)));
    count /= 10;
  } while (count != 0);
  return digits;
}

}  // namespace zerone
