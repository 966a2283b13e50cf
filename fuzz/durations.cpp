// Durations: any text that parses is written back in a form that parses to
// the same value; and every value, written, parses back to itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zerone/duration.h"

namespace {

using zerone::Duration;

void check(bool holds) {
  if (!holds) std::abort();
}

void roundTrip(Duration value) {
  const std::string written = zerone::FormatDuration(value);
  const auto [parsed, err] = zerone::ParseDuration(written);
  check(!err && parsed == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto [parsed, err] = zerone::ParseDuration(text);
  if (err) check(!err->Error().empty());
  else roundTrip(parsed);

  if (size >= sizeof(Duration)) {
    Duration raw;
    std::memcpy(&raw, data, sizeof raw);
    roundTrip(raw);
  }
  return 0;
}
