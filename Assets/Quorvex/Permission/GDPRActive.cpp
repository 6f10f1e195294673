/*
 * Caches one normalised region code for the whole process and sends it to the ad layer together
 * with the consent flag.
 */
#include "Permission/GDPRActive.h"

#include <optional>

#include "Utilities/Logger.h"
#include "engine/core/World.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

namespace Quorvex {
namespace {

using Platform::Advertisement::AdManager;

// An empty optional means the region has not been read yet, which differs from having read an
// unusable one.
std::optional<std::string>& regionRead() {
  static std::optional<std::string> region;
  return region;
}

}  // namespace

// The reference points into the cache, so Reset ends its life; copy the string to keep it longer.
const std::string& GDPRActive::RegionCode(const eng::World& world) {
  std::optional<std::string>& region = regionRead();
  if (!region)
    region = Platform::Advertisement::AdUtils::NormalizeRegionCode(world.device().region);
  return *region;
}

void GDPRActive::Action(const eng::World& world, bool state) {
  // Before the ad layer starts there is nobody to tell; the boot passes it again later.
  if (!AdManager::Exists()) {
    Logger::debug("GDPRActive: no ad layer yet; consent not passed");
    return;
  }
  AdManager::Instance().SetUserPrivacyCollection(state, RegionCode(world));
}

void GDPRActive::Reset() {
  regionRead().reset();
}

}  // namespace Quorvex
