/*
 * Walks the steps in order and appends to one string: a fixed-width prefix from snprintf, then the
 * wording from zerone::Describe. A Trial step that ends in a contradiction also gets its
 * assumption, its links and its ending.
 */
#include "maker/steps_text.h"

#include <cstdio>

namespace maker {

std::string StepsText(const std::vector<zerone::Step>& steps) {
  std::string text;
  char number[32];
  int k = 0;
  for (const zerone::Step& step : steps) {
    // Only the number and technique name pass through the fixed buffer, which snprintf cuts at 31
    // characters; the description is appended separately, whatever its length.
    std::snprintf(number, sizeof number, "%5d. %-8s ", ++k, zerone::TechniqueName(step.technique));
    text += number;
    text += zerone::Describe(step);
    text += '\n';
    if (step.technique != zerone::Technique::Trial || step.contradiction.empty()) continue;
    // The chain: the other digit assumed, what follows, and where it ends.
    text += "                 ";
    // The trial assumed the opposite digit: a step that places 1 prints 0 here.
    text += std::to_string(1 - step.digit);
    text += " at ";
    text += zerone::PositionText(step.cell);
    text += " assumed\n";
    for (const zerone::Step& link : step.chain) {
      std::snprintf(number, sizeof number, "%-8s ", zerone::TechniqueName(link.technique));
      text += "                 ";
      text += number;
      text += zerone::Describe(link);
      text += '\n';
    }
    text += "                 then ";
    text += step.contradiction;
    text += ".\n";
  }
  return text;
}

}  // namespace maker
