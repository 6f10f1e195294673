// URL building and percent-encoding: encoded text holds only unreserved characters and
// escapes; parsing and the allow check take any text.
#include <cstdlib>
#include <string>

#include "engine/http/Url.h"
#include "tests/fuzz/FuzzInput.h"

namespace {
bool unreservedOrEscape(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~' || c == '%';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in = fuzz::text(data, size);
  for (const std::string& encoded :
       {eng::http::percentEncode(in), eng::http::encodePathSegment(in)})
    for (const char c : encoded)
      if (!unreservedOrEscape(c)) std::abort();
  if (auto parts = eng::http::parseUrl(in)) (void)eng::http::isLoopbackHost(parts->host);
  std::string why;
  (void)eng::http::isAllowedUrl(in, &why);
  return 0;
}
