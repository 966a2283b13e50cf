// Catalogue lines, as zerone-maker book reads them: any text is read
// without a crash, and a string field written by the JSON writer reads
// back as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "maker/json.h"
#include "maker/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  maker::ReadJsonObject(text);
  const auto read = maker::ReadJsonObject(maker::JsonObject().field("puzzle", text).str());
  if (!read || read->at("puzzle") != text) std::abort();
  return 0;
}
