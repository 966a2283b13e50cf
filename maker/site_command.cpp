// zerone-maker site: a catalogue as a folder of static pages: an index by
// side and grade, and each puzzle playable in the web player with hints.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/output_file.h"
#include "common/records/records.h"
#include "maker/arguments.h"
#include "maker/catalogue_entries.h"
#include "maker/commands.h"
#include "maker/program_folder.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

// The player's files as the build leaves them (build/bin/../web) or as the
// packages install them (bin/../share/zerone/web).
std::optional<fs::path> playerFolder() {
  const std::optional<fs::path> programs = ProgramFolder();
  if (!programs) return std::nullopt;
  std::error_code ec;
  for (const fs::path& folder : {programs->parent_path() / "web", programs->parent_path() / "share" / "zerone" / "web"})
    if (fs::is_regular_file(folder / "zerone.js", ec)) return folder;
  return std::nullopt;
}

std::optional<std::string> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

// What the pages read: window.zeroneCatalogue = {name, puzzles: [...]},
// each puzzle numbered as in the book.
std::string catalogueScript(const std::string& title, const std::vector<CatalogueEntry>& entries) {
  std::string puzzles = "[";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const CatalogueEntry& entry = entries[k];
    if (k > 0) puzzles += ',';
    puzzles += common::SiteEntryJson(k + 1, entry.puzzle, entry.grade, entry.level, entry.solution);
  }
  puzzles += ']';
  // The title as the person typed it, bytes that are not UTF-8 replaced.
  const std::string name = nlohmann::json(title).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // JSON is JavaScript; a script file, so that pages opened from a folder
  // (file://), where browsers fetch nothing, can read it.
  return "window.zeroneCatalogue = {\"name\":" + name + ",\"puzzles\":" + puzzles + "};\n";
}

}  // namespace

Status SiteCommand(const Command& command, const std::vector<std::string>& args) {
  std::string out, title;
  bool duplicates = false;
  const std::vector<Option> table = {
      {"--out", "DIR", "the folder to write the site into (made when missing)", &out},
      {"--title", "T", "the site's title (the first catalogue's file name)", &title},
      {"--allow-duplicates", "", "a puzzle met twice is kept twice (refused by default)", &duplicates},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (out.empty()) return UsageError(command, "--out is required");
  const std::vector<std::string>& files = parsed.operands;
  if (title.empty()) title = files.empty() || files.front() == "-" ? "Puzzles" : fs::path(files.front()).stem().string();

  const std::optional<fs::path> player = playerFolder();
  if (!player) return Fail(command, "the web player is not installed beside zerone-maker (no web/zerone.js)");
  auto read = ReadCatalogueInBookOrder(files, false, duplicates);
  if (auto* fault = std::get_if<std::string>(&read)) return Fail(command, *fault);
  const auto& entries = std::get<std::vector<CatalogueEntry>>(read);

  // The player's page becomes play.html, reading the catalogue; the site's
  // own index lists the puzzles.
  std::vector<std::pair<std::string, std::string>> pages = {{"catalogue.js", catalogueScript(title, entries)}};
  const std::pair<const char*, const char*> copies[] = {
      {"index.html", "play.html"}, {"site.html", "index.html"}, {"site.js", "site.js"},   {"zerone.js", "zerone.js"},
      {"words.js", "words.js"},    {"saved.js", "saved.js"},    {"game.js", "game.js"},   {"board.js", "board.js"},
      {"lesson.js", "lesson.js"},  {"entering.js", "entering.js"}, {"menu.js", "menu.js"}, {"hints.js", "hints.js"},
      {"days.js", "days.js"},      {"address.js", "address.js"}, {"sun_moon.js", "sun_moon.js"},
      {"making.js", "making.js"},  {"today.js", "today.js"},     {"result.js", "result.js"},
      {"player.js", "player.js"},  {"player.css", "player.css"}, {"icon.svg", "icon.svg"},
  };
  for (const auto& [from, to] : copies) {
    std::optional<std::string> bytes = readWhole(*player / from);
    if (!bytes) return Fail(command, (*player / from).string() + ": cannot be read");
    if (std::string(to) == "play.html") {
      const std::string marker = "<!-- catalogue -->";
      const std::size_t at = bytes->find(marker);
      if (at == std::string::npos) return Fail(command, (*player / from).string() + ": not the player's page");
      bytes->replace(at, marker.size(), "<script src=\"catalogue.js\"></script>");
    }
    pages.emplace_back(to, std::move(*bytes));
  }
  if (zerone::Error err = common::OpenOutputFolder(out)) return Fail(command, err->Error());
  for (const auto& [name, bytes] : pages)
    if (zerone::Error err = common::WriteOutputFile((fs::path(out) / name).string(), bytes))
      return Fail(command, err->Error());
  return kSuccess;
}

}  // namespace maker
