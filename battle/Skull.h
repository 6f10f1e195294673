#pragma once
// Skull loot hanging on an enemy. When its floor is cleared the hero sends "SetSkull": the
// enemy's skulls are credited at once (currency, the run's total, the COLLECT_SKULL deed) and a
// skull from the pool "Skull" flies to the skull counter. The flight is only the picture: a
// reload during it or an empty pool loses nothing.

#include <string_view>

#include "battle/BattleLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace battle {

class Monster;

class Skull : public eng::Component {
 public:
  eng::Handle<Monster> monster;  // the enemy whose skulls it carries
  eng::Handle<eng::SpriteRenderer> sr;
  eng::Sprite sprite_origin;  // recorded when it starts

  // Shows the skull marker again (each climb).
  void Initialize();
  void SetSkull();

  void onMessage(std::string_view message) override;

 protected:
  void onStart() override;

 private:
  eng::Sequence SkullCoroutine();

  BattleLinks links_;
};

}  // namespace battle
