// Catalogue lines, as zerone-maker book reads them: any text is read
// without a crash, and a puzzle field written by the JSON writer reads back
// as it was whenever the text is one JSON can hold (valid UTF-8).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "maker/catalogue.h"
#include "common/records/json.h"

namespace {

bool validUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  maker::ReadCatalogueLine(text);
  if (!validUtf8(text)) return 0;
  const auto read = maker::ReadCatalogueLine(common::JsonObject().field("puzzle", text).str());
  const auto* line = std::get_if<maker::CatalogueLine>(&read);
  if (!line || line->puzzle != text) std::abort();
  return 0;
}
