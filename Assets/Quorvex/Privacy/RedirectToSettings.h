#pragma once
// Opens the system's ads-privacy settings screen. The desktop has none: the request is logged
// and recorded (the last action asked for), so tests and the window can see it happened.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Quorvex::Privacy {

class RedirectToSettings : public eng::Component {
 public:
  static constexpr std::string_view ADS_PRIVACY_ACTION =
      "com.google.android.gms.settings.ADS_PRIVACY";

  // Every settings screen asked for in this run, in order.
  static inline std::vector<std::string> requests;

  void openSettingsPage();
};

}  // namespace Quorvex::Privacy
