// zerone-maker draw: each puzzle of a catalogue (and its solution) as a
// picture file of its own, for publishers who lay puzzles out themselves.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/output_file.h"
#include "maker/arguments.h"
#include "maker/catalogue_entries.h"
#include "maker/commands.h"
#include "maker/grid_picture.h"
#include "maker/process_pool.h"
#include "maker/progress.h"
#include "zerone/board.h"

namespace maker {
namespace {

// The message for a --dpi below 10 and this limit both state 2400; change them together.
constexpr std::uint64_t kMostDpi = 2400;

// The number padded to the width of the largest one (four digits at the
// least), so that names sort as the puzzles do past 9999 too.
std::string fileNumber(std::uint64_t index, std::uint64_t largest) {
  const std::size_t width = std::max<std::size_t>(4, std::to_string(largest).size());
  const std::string digits = std::to_string(index);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// A field of the entry by its name in a template: the ones every entry
// has, then any field of its catalogue line (a string as it is, another
// value as JSON writes it). None when the line has no such field.
std::optional<std::string> field(const CatalogueEntry& entry, const std::string& name, const std::string& number,
                                 const nlohmann::json* line) {
  const zerone::Board& board = entry.puzzle;
  if (name == "number") return number;
  if (name == "grade") return entry.grade;
  if (name == "level") return std::to_string(entry.level);
  if (name == "width") return std::to_string(board.width());
  if (name == "height") return std::to_string(board.height());
  if (name == "side")
    return board.square() ? std::to_string(board.width()) : std::to_string(board.width()) + "x" + std::to_string(board.height());
  if (name == "rules") return std::string(zerone::RuleSetText(board.rules()));
  if (!line || !line->contains(name)) return std::nullopt;
  const nlohmann::json& value = (*line)[name];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// A file's name from the template ("{number}" and the other fields
// replaced), or why there is none: the name must be a name, not a path.
struct Named {
  std::string name, fault;
};
Named expand(const std::string& pattern, const CatalogueEntry& entry, const std::string& number) {
  std::optional<nlohmann::json> line;
  std::string name;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    name += pattern.substr(at, open - at);
    if (open == std::string::npos) break;
    const std::size_t close = pattern.find('}', open);
    const std::string key = pattern.substr(open + 1, close - open - 1);
    std::optional<std::string> value = field(entry, key, number, nullptr);
    if (!value) {  // a field of the line's own: the line read, once
      if (!line) line = nlohmann::json::parse(entry.line, nullptr, false);
      value = field(entry, key, number, line->is_object() ? &*line : nullptr);
    }
    if (!value) return {"", entry.where + ": no field \"" + key + "\" for --name"};
    name += *value;
    at = close + 1;
  }
  const bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
                     std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (!plain) return {"", entry.where + ": --name gives \"" + name + "\", not a file name"};
  return {name, ""};
}

// Whether the folder holds anything.
bool holdsFiles(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* item = readdir(dir))
    if (std::string(item->d_name) != "." && std::string(item->d_name) != "..") found = true;
  closedir(dir);
  return found;
}

struct Picture {
  const zerone::Board* board;
  std::string path;
};

}  // namespace

Status DrawCommand(const Command& command, const std::vector<std::string>& args) {
  std::string out, formatText, pattern = "{number}", order = "book", cellText = "8";
  std::optional<std::uint64_t> dpi;
  Threads threads;
  bool solutions = false, quiet = false, duplicates = false, force = false, transparent = false, bilevel = false;
  const std::vector<Option> table = {
      {"--out", "DIR", "the folder to write the files into (made when missing; one holding files only with --force)", &out},
      {"--format", "F", "svg, png, pdf or eps", &formatText},
      {"--dpi", "N", "a PNG's resolution, in dots per inch, 10 to 2400 (300)", &dpi, kMostDpi},
      {"--cell", "MM", "a cell's printed side in millimetres, 2 to 30 (8)", &cellText},
      {"--transparent", "", "a PNG without its white backdrop: the ink in an alpha channel", &transparent},
      {"--bilevel", "", "a PNG one bit deep, black and white", &bilevel},
      {"--solutions", "", "each solution too, as NAME-solution.F", &solutions},
      {"--name", "TEMPLATE", "file names from the puzzle's fields: {number} (the default), {index}, {side}, {grade}, "
                             "{seed}, or any other field of its line", &pattern},
      {"--order", "O", "book (the default: numbered as the book numbers them) or catalogue (as the lines stand)", &order},
      {"--force", "", "write into a folder that holds files (files of the same names are replaced)", &force},
      {"--threads", "T", "pictures drawn at once, each in a process of its own (all cores)", &threads},
      {"--allow-duplicates", "", "a puzzle met twice is kept twice (refused by default)", &duplicates},
      {"--quiet", "", "no progress line on a terminal", &quiet},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (out.empty()) return UsageError(command, "--out is required");
  const std::map<std::string, PictureFormat> formats = {
      {"svg", PictureFormat::Svg}, {"png", PictureFormat::Png}, {"pdf", PictureFormat::Pdf}, {"eps", PictureFormat::Eps}};
  if (!formats.contains(formatText)) return UsageError(command, "--format takes svg, png, pdf or eps");
  PictureStyle style;
  style.format = formats.at(formatText);
  const bool png = style.format == PictureFormat::Png;
  if (dpi && !png) return UsageError(command, "--dpi is for png: a vector picture has no pixels");
  if (dpi && *dpi < 10) return UsageError(command, "--dpi takes 10 to 2400");
  if ((transparent || bilevel) && !png) return UsageError(command, "--transparent and --bilevel are for png");
  style.dpi = static_cast<int>(dpi.value_or(300));
  style.transparent = transparent, style.bilevel = bilevel;
  // Decimal millimetres, as --binding reads them.
  if (!std::regex_match(cellText, std::regex("[0-9]+(\\.[0-9]+)?")) || std::stod(cellText) < 2 || std::stod(cellText) > 30)
    return UsageError(command, "--cell takes millimetres from 2 to 30, not \"" + cellText + "\"");
  style.cell = std::stod(cellText);
  if (order != "book" && order != "catalogue") return UsageError(command, "--order takes book or catalogue");
  // Fields in braces, named: "day-{date}".
  if (pattern.empty() || pattern.find('/') != std::string::npos ||
      !std::regex_match(pattern, std::regex("([^{}]|\\{[^{}]+\\})*")))
    return UsageError(command, "--name takes a file name with fields in braces, such as {number} or day-{date}");

  // Numbered as the book numbers them (catalogues of several batches
  // repeat make's indices): 0007.svg is the book's puzzle 7; or, asked, as
  // the catalogue has them, so that Monday's puzzle comes first.
  auto read = ReadCatalogueInBookOrder(parsed.operands, false, duplicates);
  if (auto* fault = std::get_if<std::string>(&read)) return Fail(command, *fault);
  std::vector<CatalogueEntry>& entries = std::get<std::vector<CatalogueEntry>>(read);
  if (order == "catalogue")
    std::sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.order < b.order; });

  // Every name first: nothing is written when one is wrong or two are alike.
  std::vector<Picture> pictures;
  std::map<std::string, const std::string*> taken;  // a file name, and the line that has it
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Named named = expand(pattern, entries[k], fileNumber(k + 1, entries.size()));
    if (!named.fault.empty()) return Fail(command, named.fault);
    for (const bool solution : {false, true}) {
      if (solution && !solutions) continue;
      const std::string file = named.name + (solution ? "-solution." : ".") + formatText;
      const auto [at, fresh] = taken.emplace(file, &entries[k].where);
      if (!fresh)
        return Fail(command, entries[k].where + ": --name gives " + file + " again, as for " + *at->second);
      pictures.push_back({solution ? &entries[k].solution : &entries[k].puzzle, out + "/" + file});
    }
  }
  if (zerone::Error err = DrawingReady()) return Fail(command, err->Error());
  if (zerone::Error err = common::OpenOutputFolder(out)) return Fail(command, err->Error());
  if (!force && holdsFiles(out))
    return Fail(command, out + " holds files already: draw into a new folder, or --force to write among them");

  Progress progress("files", pictures.size(), quiet);
  const struct Release {
    ~Release() { ReleaseDrawingCaches(); }
  } release;
  // In processes of their own: cairo and fontconfig share caches that
  // are not made for threads. The first failure stops them all.
  const std::string failure = RunInProcesses(
      pictures.size(), threads.count,
      [&](std::size_t k) {
        auto [bytes, err] = DrawGridPicture(*pictures[k].board, style);
        if (!err) err = common::WriteOutputFile(pictures[k].path, bytes, false);
        return err ? err->Error() : std::string();
      },
      [&] { progress.advance(); });
  if (!failure.empty()) return Fail(command, failure);
  if (zerone::Error err = common::SyncFolder(out)) return Fail(command, err->Error());
  return kSuccess;
}

}  // namespace maker
