#pragma once
// The SDK's scene objects, built once by code in the boot scene and kept across scene loads:
// the cross promotion with its counter, pacing, frame-rate control and button handler, the
// view life cycle, the start-up, the tracking bridge, the image and slide promotion popups,
// the privacy popup with its (empty) third parties, and the opener that asks for the privacy
// popup once a run, at the first load of "Main". Partners are built before those that look
// them up. A second build in the same run builds nothing.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class World;
}

namespace Quorvex {

class CrossPromotion;

// The cross promotion of the set, or nullptr when one existed already.
CrossPromotion* BuildSdkSet(eng::World& world);

// Opens the privacy popup (as a first screen) at the first load of the scene `sceneName`.
class PrivacyOpener : public eng::Component {
 public:
  static constexpr std::string_view kScene = "Main";
  bool opened() const { return opened_; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  eng::EventToken token_;
  bool opened_ = false;
};

}  // namespace Quorvex
