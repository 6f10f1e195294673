#pragma once
// A debugging aid for enemy parts: when its object starts it writes the object's world
// position to the debug log.

#include "engine/core/Component.h"

namespace battle {

class ShowWorldPosition : public eng::Cloneable<ShowWorldPosition> {
 protected:
  void onStart() override;
};

}  // namespace battle
