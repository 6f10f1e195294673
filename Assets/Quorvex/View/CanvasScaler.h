#pragma once
// Gives the SDK's canvas its reference resolution when created: 1242 × 2208 in portrait,
// 2208 × 1242 in landscape.

#include "engine/core/Component.h"

namespace Quorvex::View {

class CanvasScaler : public eng::Component {
 public:
  static constexpr float kShort = 1242, kLong = 2208;

 protected:
  void onCreate() override;
};

}  // namespace Quorvex::View
