#pragma once
// Region tests of the ad layer. Codes are compared exactly; normalise outside input first.

#include <array>
#include <string>
#include <string_view>

namespace Quorvex::Platform::Advertisement {

class AdUtils {
 public:
  static constexpr std::string_view EU = "EU";
  static constexpr std::string_view US = "US";
  // The region code for anything that is not two ASCII letters.
  static constexpr std::string_view UNKNOWN_REGION = "ZZ";
  // The EU member states with GB, then the other states of the economic area (IS, LI, NO),
  // whose users have the same consent rules. The one list of the whole SDK.
  static constexpr std::array<std::string_view, 31> EU_CODES = {
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
      "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
      "RO", "SK", "SI", "ES", "SE", "GB", "IS", "LI", "NO"};

  // "EU" or one of EU_CODES (case-sensitive).
  static bool IsEU(std::string_view regionCode);
  static bool IsUS(std::string_view regionCode);
  // Trimmed and upper-cased; anything but two ASCII letters gives UNKNOWN_REGION.
  static std::string NormalizeRegionCode(std::string_view regionCode);
};

}  // namespace Quorvex::Platform::Advertisement
