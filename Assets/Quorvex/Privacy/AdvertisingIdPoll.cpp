#include "Privacy/AdvertisingIdPoll.h"

#include <string>

#include "Platform/GetAdvertisingId.h"
#include "Session/UUIDLoader.h"
#include "Utilities/Logger.h"

namespace Quorvex::Privacy {

bool AdvertisingIdPoll::step() {
  if (!loaded_) {
    loaded_ = true;  // the platform component is loaded; it is asked from the next step on
    return false;
  }
  auto& platform = Platform::GetAdvertisingId::getInstance();
  platform.initialize();
  if (!platform.hasFinished) return false;
  UUIDLoader::advertisingId = platform.strAdid;
  UUIDLoader::isTrackingEnabled = platform.isTrackingEnabled;
  Logger::info(std::string("android uuid enabled? ") +
               (platform.isTrackingEnabled ? "True" : "False"));
  return true;
}

}  // namespace Quorvex::Privacy
