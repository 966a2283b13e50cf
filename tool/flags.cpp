/*
 * Parses command-line arguments into the variables that a flag table points to, and renders the
 * same table as help text. ParseFlags goes through the arguments from left to right, looks up each
 * name and lets the pointer type stored in the entry choose the parser. Values are written as they
 * are read, so after an error the earlier flags keep their new values. HelpText reads its defaults
 * through the same pointers, so it shows whatever the variables hold when it is called.
 */
#include "tool/flags.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "zerone/quote.h"

namespace tool {
namespace {

using zerone::Quote;

// Only these exact spellings count; "yes" or "tRUE" gives nullopt.
std::optional<bool> parseBool(const std::string& text) {
  for (const char* yes : {"1", "t", "T", "TRUE", "true", "True"})
    if (text == yes) return true;
  for (const char* no : {"0", "f", "F", "FALSE", "false", "False"})
    if (text == no) return false;
  return std::nullopt;
}

// Decimal, 0x hexadecimal or 0 octal; must fit in 64 bits; keeps the low 32.
// Returns the failure's cause, or empty.
std::string parseUnsigned(const std::string& text, std::uint32_t& out) {
  std::string digits = text;
  unsigned base = 10;
  // The length test keeps a lone "0" decimal. "010" is read as octal 8, "08" fails on its second
  // digit, and "0x" leaves no digits and fails below.
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  } else if (digits.size() >= 2 && digits[0] == '0') {
    base = 8;
    digits.erase(0, 1);
  }
  if (digits.empty()) return "parse error";
  std::uint64_t value = 0;
  for (char c : digits) {
    // Characters that are no digit, signs included, become 99, which is above every base and so is
    // refused by the check that follows.
    unsigned digit = std::isdigit(static_cast<unsigned char>(c)) ? static_cast<unsigned>(c - '0')
                     : std::isxdigit(static_cast<unsigned char>(c))
                         ? static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                         : 99;
    if (digit >= base) return "parse error";
    // Tested before multiplying, since the product could wrap unnoticed. In base 10,
    // 1844674407370955161 may still take a 5, which gives exactly UINT64_MAX, but not a 6.
    if (value > (UINT64_MAX - digit) / base) return "value out of range";
    value = value * base + digit;
  }
  out = static_cast<std::uint32_t>(value);
  return {};
}

// One pair of enclosing double or single quotes is removed.
std::string stripQuotes(const std::string& value) {
  // The length test keeps a lone quote character from being taken as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

ParseOutcome fail(std::string message) { return {ParseOutcome::Kind::Error, std::move(message)}; }

std::string defaultText(const Flag& flag) {
  // One overload for each type a flag can point to; std::visit does not compile if one is missing.
  struct Visitor {
    std::string operator()(bool* v) const { return *v ? "true" : "false"; }
    std::string operator()(std::uint32_t* v) const { return std::to_string(*v); }
    std::string operator()(std::string* v) const { return *v; }
    std::string operator()(zerone::Duration* v) const { return zerone::FormatDuration(*v); }
  };
  return std::visit(Visitor{}, flag.value);
}

std::string lowercase(std::string text) {
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

ParseOutcome ParseFlags(const std::vector<Flag>& flags, const std::vector<std::string>& args) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // The first argument that is not a flag ends parsing without an error, and whatever follows it
    // is not examined.
    if (arg.size() < 2 || arg[0] != '-' || arg == "--") break;
    if (arg[1] == '=') return fail("bad flag syntax: " + arg);

    const std::string rest = arg.substr(1);
    const size_t equals = rest.find('=');
    // One dash is already gone, so "--out=x" gives the name "-out", and the lookup puts the dash
    // back. Only the first '=' splits, so a value may contain more of them.
    const std::string name = rest.substr(0, equals);
    const bool hasValue = equals != std::string::npos;
    std::string value = hasValue ? stripQuotes(rest.substr(equals + 1)) : std::string();

    auto flag = std::find_if(flags.begin(), flags.end(), [&](const Flag& f) { return f.name == "-" + name; });
    if (flag == flags.end()) {
      // Checked after the table, so a flag defined under one of these names takes precedence over
      // help.
      if (name == "h" || name == "help" || name == "-help") return {ParseOutcome::Kind::Help, {}};
      // A one-dash name would be a group of one-letter options, and there are none.
      return fail("flag provided but not defined: -" + name);
    }

    if (bool* const* target = std::get_if<bool*>(&flag->value)) {
      // A boolean takes a value only through '='. In "--out false" the flag becomes true, and
      // "false" then ends parsing as a non-flag.
      if (!hasValue) {
        **target = true;
        continue;
      }
      std::optional<bool> parsed = parseBool(value);
      if (!parsed) return fail("invalid boolean value " + Quote(value) + " for  -" + name + ": invalid syntax");
      **target = *parsed;
      continue;
    }

    if (!hasValue) {
      if (k + 1 == args.size()) return fail("flag needs an argument: -" + name);
      // The next argument is taken as it stands, even if it starts with a dash, and its quotes are
      // kept, unlike in the '=' form.
      value = args[++k];
    }
    std::string cause;
    if (auto* text = std::get_if<std::string*>(&flag->value)) {
      **text = value;
    } else if (auto* number = std::get_if<std::uint32_t*>(&flag->value)) {
      cause = parseUnsigned(value, **number);
    } else if (auto* duration = std::get_if<zerone::Duration*>(&flag->value)) {
      auto [parsed, err] = zerone::ParseDuration(value);
      if (err) cause = err->Error();
      else **duration = parsed;
    }
    if (!cause.empty()) return fail("invalid value " + Quote(value) + " for flag -" + name + ": " + cause);
  }
  return {};
}

std::string HelpText(const std::vector<Flag>& flags, const std::string& program) {
  std::vector<std::pair<std::string, const Flag*>> lines;
  size_t width = 20;
  for (const Flag& flag : flags) {
    std::string shown = defaultText(flag);
    std::string column = "  " + flag.name + (shown.empty() || shown == "0" || shown == "false" ? "" : "=" + shown);
    // Leaves at least three spaces after the longest entry, so the resize below only pads and
    // never cuts.
    width = std::max(width, column.size() + 3);
    lines.emplace_back(column, &flag);
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    auto keyA = lowercase(a.second->name), keyB = lowercase(b.second->name);
    // Names that differ only in case fall back to an exact comparison, which keeps their order
    // fixed.
    return keyA != keyB ? keyA < keyB : a.second->name < b.second->name;
  });

  std::string help = "Usage of " + program + ":\n\n";
  for (auto& [column, flag] : lines) {
    column.resize(width, ' ');
    help += column + " " + flag->description + "\n";
  }
  return help;
}

}  // namespace tool
