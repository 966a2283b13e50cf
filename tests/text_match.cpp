/*
 * Each call compiles its pattern afresh, so a malformed one throws std::regex_error.
 */
#include "text_match.h"

#include <regex>

bool FullMatch(const std::string& text, const std::string& pattern) { return std::regex_match(text, std::regex(pattern)); }

bool Contains(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

std::optional<std::string> FirstGroup(const std::string& text, const std::string& pattern) {
  std::smatch found;
  // Entry 0 is the whole match, so fewer than two entries means the pattern has no group. A group
  // that took no part yields an empty string.
  if (!std::regex_search(text, found, std::regex(pattern)) || found.size() < 2) return std::nullopt;
  return found[1].str();
}

std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& with) {
  return std::regex_replace(text, std::regex(pattern), with);
}
