#pragma once
// A button component that reopens the consent popup; the new answers are stored and passed to
// the ad layer as at boot. Put it on an object with an eng::ui::Button.

#include "engine/core/Component.h"

namespace Quorvex {

class PermissionButton : public eng::Cloneable<PermissionButton> {
 public:
  void OnPermission();

 protected:
  void onCreate() override;
};

}  // namespace Quorvex
