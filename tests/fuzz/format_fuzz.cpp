// Composite formatting: any pattern with any arguments formats without a fault.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/util/Format.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::log::setLevel(eng::LogLevel::Off);  // broken patterns are logged; not wanted here
  const auto [pattern, rest] = fuzz::firstLine(fuzz::text(data, size));
  std::int64_t whole = 0;
  double fraction = 0;
  if (!rest.empty()) std::memcpy(&whole, rest.data(), std::min(rest.size(), sizeof whole));
  if (rest.size() > sizeof whole)
    std::memcpy(&fraction, rest.data() + sizeof whole,
                std::min(rest.size() - sizeof whole, sizeof fraction));
  (void)eng::formatText(pattern, {whole, fraction, std::string(rest), eng::toFormatArg(1.5f)});
  return 0;
}
