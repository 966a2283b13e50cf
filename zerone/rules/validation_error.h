// The rule checker's error value: which rule broke, where, and for which digit.
#pragma once

#include <optional>
#include <string>

#include "zerone/error.h"
#include "zerone/rule_break.h"

namespace zerone {

// Kinds of violation, the values of validationError::ErrorType: the rules
// of <zerone/rule_break.h> as numbers.
constexpr int ErrorNone = 0;                                        // no violation; never returned
constexpr int ErrorDuplicate = static_cast<int>(Rule::EqualLines);  // a complete line equals an earlier one of the same direction
constexpr int ErrorTooMany = static_cast<int>(Rule::TooMany);       // more than half the line holds one digit
constexpr int ErrorThreeSame = static_cast<int>(Rule::ThreeInARow); // three equal digits side by side

class validationError : public ErrorValue {
 public:
  int ErrorType = ErrorNone;
  std::optional<int> LineNumber;    // the row concerned, if any
  std::optional<int> ColumnNumber;  // the column concerned, if any
  std::optional<int> CellValue;     // the digit concerned; absent for a duplicate

  // "line 0: 3+ same values 1", "column 2: too many ones", "duplicate lines (4)";
  // "internal validation error" when the fields do not make one of those.
  std::string Error() const override;
};

}  // namespace zerone
