#pragma once
// Hands the consent to the ad layer with the device's region. The region is read from the
// device once, at the first use, and normalised (trimmed, upper case, "ZZ" when it is not two
// letters), so "fr" counts as FR everywhere. Main thread.

#include <string>

namespace eng {
class World;
}

namespace Quorvex {

class GDPRActive {
 public:
  GDPRActive() = delete;

  // The device's region code, normalised.
  static const std::string& RegionCode(const eng::World& world);
  // AdManager.Instance.SetUserPrivacyCollection(state, RegionCode).
  static void Action(const eng::World& world, bool state);
  // Forgets the region read, so the next use reads the device again (a new world).
  static void Reset();
};

}  // namespace Quorvex
