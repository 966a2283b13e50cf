// Any board rendered into memory: a whole PDF document, whatever its side
// (large grids run off the page; that is allowed, failing is not).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tool/pdf.h"
#include "zerone/zerone.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto [board, err] = zerone::NewFromString(std::string(reinterpret_cast<const char*>(data), size));
  if (err) return 0;
  const auto [bytes, renderErr] = tool::RenderPdf(*board);
  check(!renderErr && bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos);
  return 0;
}
