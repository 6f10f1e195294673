// The date parser: any text either parses to a valid date or is refused, never a fault.
#include <cstdlib>

#include "engine/util/DateTime.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::DateTime d;
  if (eng::DateTime::tryParse(fuzz::text(data, size), d)) {
    if (d.ticks() < 0 || d.ticks() > eng::DateTime::kMaxTicks) std::abort();
    (void)d.toStoreText();
  }
  return 0;
}
