/*
 * Cleans up region codes and tests them for EU or US membership. The tests compare exactly,
 * without trimming or changing case, so raw input should pass through NormalizeRegionCode first.
 */
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

#include <algorithm>

namespace Quorvex::Platform::Advertisement {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool AdUtils::IsEU(std::string_view regionCode) {
  return regionCode == EU ||
         std::find(EU_CODES.begin(), EU_CODES.end(), regionCode) != EU_CODES.end();
}

bool AdUtils::IsUS(std::string_view regionCode) {
  return regionCode == US;
}

std::string AdUtils::NormalizeRegionCode(std::string_view regionCode) {
  while (!regionCode.empty() && isSpace(regionCode.front()))
    regionCode.remove_prefix(1);
  while (!regionCode.empty() && isSpace(regionCode.back()))
    regionCode.remove_suffix(1);
  // The size test comes first, so both index reads are in range. " de " becomes "DE", while "USA",
  // "u1" and empty input give UNKNOWN_REGION.
  if (regionCode.size() != 2 || !isAsciiLetter(regionCode[0]) || !isAsciiLetter(regionCode[1]))
    return std::string(UNKNOWN_REGION);
  std::string out(regionCode);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace Quorvex::Platform::Advertisement
