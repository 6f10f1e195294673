/*
 * Answers questions about the device and checks store links before they are opened. goMarket()
 * hands a link to the platform only after isOpenableStoreLink() accepts it, and getRegion() runs
 * the device's code through regionOf().
 */
#include "Utilities/Util.h"

#include <algorithm>
#include <cctype>

#include "Utilities/Logger.h"
#include "engine/core/World.h"
#include "engine/http/UrlOpener.h"

namespace Quorvex {
namespace {

bool asciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length test comes first, as std::equal would read past the end of a shorter text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The cast matters: std::tolower is undefined for negative char values other than EOF.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string Util::regionOf(std::string_view code) {
  // "kr" becomes "KR"; "USA", "K1" and an empty code become "ZZ".
  if (code.size() != 2 || !asciiLetter(code[0]) || !asciiLetter(code[1])) return "ZZ";
  return {static_cast<char>(std::toupper(static_cast<unsigned char>(code[0]))),
          static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])))};
}

std::string Util::getRegion(const eng::World& world) {
  return regionOf(world.device().region);
}

ScreenOrientation Util::getScreenOrientation(const eng::World& world) {
  const auto& d = world.device();
  // A square screen counts as VERTICAL.
  return d.screenWidth > d.screenHeight ? ScreenOrientation::HORIZONTAL
                                        : ScreenOrientation::VERTICAL;
}

bool Util::isOpenableStoreLink(std::string_view url) {
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
    return false;
  for (std::string_view scheme : {"https://", "market://"})
    if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

bool Util::goMarket(std::string_view url) {
  if (!isOpenableStoreLink(url)) {
    Logger::error("Store link refused: only https:// and market:// links are opened");
    return false;
  }
  return eng::http::openUrl(url);
}

}  // namespace Quorvex
