// PNG decoding: any bytes decode to an image or are refused with a reason, never a fault.
#include <cstdlib>
#include <string>

#include "engine/image/Png.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto image = eng::png::decode(fuzz::text(data, size), &why);
  if (!image && why.empty()) std::abort();
  return 0;
}
