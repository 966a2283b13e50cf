// Regular expressions for the tests' checks of program output (ECMAScript
// syntax, as std::regex takes it), compiled in one file of their own.
#pragma once

#include <optional>
#include <string>

// Whether the whole text matches the pattern.
bool FullMatch(const std::string& text, const std::string& pattern);

// Whether some part of the text matches; with a group in the pattern, the
// first group of the first match.
bool Contains(const std::string& text, const std::string& pattern);
std::optional<std::string> FirstGroup(const std::string& text, const std::string& pattern);

// The text with every match of the pattern replaced.
std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& with);
