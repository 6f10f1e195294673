#pragma once
// Small platform answers the SDK needs: region, platform name, screen orientation, store links.

#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace Quorvex {

enum class ScreenOrientation { VERTICAL, HORIZONTAL };

class Util {
 public:
  // The device's region code, upper-cased when it is exactly two ASCII letters, else "ZZ".
  static std::string getRegion(const eng::World& world);
  static std::string regionOf(std::string_view code);
  // The platform name the backend knows this build by.
  static std::string getPlatform() { return "android"; }
  static ScreenOrientation getScreenOrientation(const eng::World& world);
  // Only https:// and market:// links are handed to the platform; false otherwise.
  static bool goMarket(std::string_view url);
  static bool isOpenableStoreLink(std::string_view url);
};

}  // namespace Quorvex
