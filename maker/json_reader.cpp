/*
 * Parses one JSON object in a single pass over the line, with one cursor that every parsing step
 * moves forward. Strings are decoded, while other values are checked lightly and copied as text.
 * Any failure returns an empty optional that passes straight up, so the caller gets either all the
 * fields or none.
 */
#include "maker/json_reader.h"

#include <cctype>
#include <cstdint>

namespace maker {
namespace {

// Keeps a reference to the text, which must outlive the reader. After a failure the cursor stays
// wherever it stopped, so a reader serves for one parse.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  // A name that comes twice keeps its last value. A comma must be followed by another name, so
  // `{"a":1,}` is refused.
  std::optional<JsonFields> object() {
    JsonFields fields;
    if (!take('{')) return std::nullopt;
    if (take('}')) return end(fields);
    do {
      std::optional<std::string> name = string();
      if (!name || !take(':')) return std::nullopt;
      std::optional<std::string> v = value();
      if (!v) return std::nullopt;
      fields[*name] = *v;
    } while (take(','));
    if (!take('}')) return std::nullopt;
    return end(fields);
  }

 private:
  // Only white space may follow the closing brace; `{} x` is not an object.
  std::optional<JsonFields> end(JsonFields& fields) {
    skipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return std::move(fields);
  }

  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  // On a mismatch only white space has been passed, so the caller can go on to try another
  // character.
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // A value: a string decoded, anything else as its text.
  std::optional<std::string> value() {
    skipSpace();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (c == '"') return string();
    const std::size_t start = at_;
    if (c == '{' || c == '[') {
      if (!skipNested()) return std::nullopt;
    } else {
      while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                    text_[at_] == '+' || text_[at_] == '.'))
        ++at_;
      // An empty word, as in `{"a":,}`, is neither a number nor one of the three literals, so it
      // fails.
      const std::string word = text_.substr(start, at_ - start);
      const bool number = !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-');
      if (!number && word != "true" && word != "false" && word != "null") return std::nullopt;
    }
    return text_.substr(start, at_ - start);
  }

  // Past a nested array or object, strings and all.
  bool skipNested() {
    // Must start on an opening bracket. Strings are passed over whole, so brackets inside them do
    // not count: in `["]"]` the depth goes to 1, stays there through the string and reaches 0 at
    // the last character.
    int depth = 0;
    do {
      if (at_ >= text_.size()) return false;
      const char c = text_[at_];
      if (c == '"') {
        if (!string()) return false;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++at_;
    } while (depth > 0);
    return true;
  }

  // Leaves the cursor just past the closing quote. Names and values both come through here.
  std::optional<std::string> string() {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    std::string out;
    for (++at_; at_ < text_.size(); ++at_) {
      char c = text_[at_];
      if (c == '"') {
        ++at_;
        return out;
      }
      // JSON allows control characters in a string only as escapes.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++at_ >= text_.size()) return std::nullopt;
      switch (c = text_[at_]) {
        case '"': case '\\': case '/': out += c; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          // The cursor is on the `u`, so the fourth digit is at `at_ + 4` and must lie inside the
          // text.
          if (at_ + 4 >= text_.size()) return std::nullopt;
          for (std::size_t k = 1; k <= 4; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(text_[at_ + k]))) return std::nullopt;
          const unsigned long code = std::stoul(text_.substr(at_ + 1, 4), nullptr, 16);
          // Stops on the last digit; the loop's own step moves past it.
          at_ += 4;
          // Enough for what a catalogue holds: one UTF-16 unit as UTF-8.
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            // U+00E9 splits into 3 and 0x29, giving the bytes C3 A9.
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            // U+20AC gives the three bytes E2 82 AC.
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default:
          return std::nullopt;
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonFields> ReadJsonObject(const std::string& line) { return Reader(line).object(); }

}  // namespace maker
