/*
 * Answers the advertising-identifier query from the SDK settings and publishes the result in the
 * instance's fields. The default identifier is set first and replaced only when tracking is on and
 * the setting has the right shape. hasFinished is set last, and callers check it before they read
 * the other fields.
 */
#include "Platform/GetAdvertisingId.h"

#include <cctype>

#include "Session/UUIDLoader.h"
#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"

namespace Quorvex::Platform {

GetAdvertisingId& GetAdvertisingId::getInstance() {
  static GetAdvertisingId instance;
  return instance;
}

bool GetAdvertisingId::isAdvertisingIdShape(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Dashes at 8, 13, 18 and 23 split the 36 characters into groups of 8, 4, 4, 4 and 12. The
    // cast below is needed because isxdigit is undefined for negative char values.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

void GetAdvertisingId::initialize() {
  const SdkSettings& s = SdkSettings::instance();
  isTrackingEnabled = s.adTrackingEnabled;
  strAdid = std::string(UUIDLoader::VALUE_DEFAULT_ADVERTISING_ID);
  if (isTrackingEnabled) {
    if (isAdvertisingIdShape(s.advertisingId))
      strAdid = s.advertisingId;
    else
      Logger::warning("The advertisingId setting is not an advertising identifier; all zero sent");
  }
  hasFinished = true;
}

}  // namespace Quorvex::Platform
