/*
 * Takes language and region from the first non-empty locale variable, LC_ALL before LC_MESSAGES
 * before LANG; what cannot be read from it keeps Device's defaults.
 */
#include "engine/core/Device.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace eng {

Device systemDevice() {
  Device d;
  std::string_view locale;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      locale = v;
      break;
    }
  }
  if (locale.substr(0, 2) == "ko") d.language = "ko";
  // For "ko_KR.UTF-8" us is 2 and 2 + 3 fits in 11, giving "KR"; "ko_K" is too short.
  if (const auto us = locale.find('_'); us != std::string_view::npos && us + 3 <= locale.size()) {
    const std::string_view terr = locale.substr(us + 1, 2);
    if (std::isalpha(static_cast<unsigned char>(terr[0])) &&
        std::isalpha(static_cast<unsigned char>(terr[1])))
      d.region = {static_cast<char>(std::toupper(static_cast<unsigned char>(terr[0]))),
                  static_cast<char>(std::toupper(static_cast<unsigned char>(terr[1])))};
  }
  return d;
}

}  // namespace eng
