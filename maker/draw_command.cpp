// zerone-maker draw: each puzzle of a catalogue (and its solution) as a
// picture file of its own, for publishers who lay puzzles out themselves.
#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "common/output_file.h"
#include "maker/arguments.h"
#include "maker/catalogue_entries.h"
#include "maker/commands.h"
#include "maker/grid_picture.h"
#include "maker/progress.h"

namespace maker {
namespace {

constexpr std::uint64_t kMostDpi = 2400;

// "0007", wider when the index needs it.
// The number padded to the width of the largest one (four digits at the
// least), so that names sort as the puzzles do past 9999 too.
std::string fileNumber(std::uint64_t index, std::uint64_t largest) {
  const std::size_t width = std::max<std::size_t>(4, std::to_string(largest).size());
  const std::string digits = std::to_string(index);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

}  // namespace

Status DrawCommand(const Command& command, const std::vector<std::string>& args) {
  std::string out, formatText;
  std::optional<std::uint64_t> dpi;
  bool solutions = false, quiet = false, duplicates = false;
  const std::vector<Option> table = {
      {"--out", "DIR", "the folder to write the files into (made when missing)", &out},
      {"--format", "F", "svg or png", &formatText},
      {"--dpi", "N", "a PNG's resolution, in dots per inch (300)", &dpi, kMostDpi},
      {"--solutions", "", "each solution too, as NUMBER-solution.svg", &solutions},
      {"--allow-duplicates", "", "a puzzle met twice is kept twice (refused by default)", &duplicates},
      {"--quiet", "", "no progress line on a terminal", &quiet},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (out.empty()) return UsageError(command, "--out is required");
  if (formatText != "svg" && formatText != "png") return UsageError(command, "--format takes svg or png");
  const PictureFormat format = formatText == "svg" ? PictureFormat::Svg : PictureFormat::Png;
  if (dpi && format == PictureFormat::Svg) return UsageError(command, "--dpi is for png: an SVG has no pixels");
  if (dpi && *dpi < 10) return UsageError(command, "--dpi takes 10 to 2400");

  // Numbered as the book numbers them (catalogues of several batches
  // repeat make's indices): 0007.svg is the book's puzzle 7.
  auto read = ReadCatalogueInBookOrder(parsed.operands, false, duplicates);
  if (auto* fault = std::get_if<std::string>(&read)) return Fail(command, *fault);
  const auto& entries = std::get<std::vector<CatalogueEntry>>(read);
  if (zerone::Error err = DrawingReady()) return Fail(command, err->Error());
  if (zerone::Error err = common::OpenOutputFolder(out)) return Fail(command, err->Error());

  Progress progress("files", entries.size() * (solutions ? 2 : 1), quiet);
  const struct Release {
    ~Release() { ReleaseDrawingCaches(); }
  } release;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    for (const bool solution : {false, true}) {
      if (solution && !solutions) continue;
      auto [bytes, err] = DrawGridPicture(solution ? entries[k].solution : entries[k].puzzle, format,
                                          static_cast<int>(dpi.value_or(300)));
      const std::string name = out + "/" + fileNumber(k + 1, entries.size()) + (solution ? "-solution." : ".") + formatText;
      if (!err) err = common::WriteOutputFile(name, bytes);
      if (err) return Fail(command, err->Error());
      progress.advance();
    }
  }
  return kSuccess;
}

}  // namespace maker
