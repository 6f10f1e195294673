// The stand-in backend's request validators: any text is judged without a fault, and a file
// name it accepts never leaves the folder.
#include <cstdlib>
#include <string>

#include "app/backend/RequestChecks.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in = fuzz::text(data, size);
  (void)backend::isGameId(in);
  (void)backend::isUuid(in);
  (void)backend::isRegion(in);
  (void)backend::isAdvertisingId(in);
  (void)backend::isPromotionLetter(in);
  (void)backend::isProductCode(in);
  if (backend::isFileName(in) && (in.find('/') != std::string_view::npos || in.front() == '.'))
    std::abort();
  return 0;
}
