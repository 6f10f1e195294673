// Which of the battle's bodies touch, in the shipped layer matrix: the hero meets every enemy,
// the walls and the ground; the enemies stand on the ground and pass through one another, the
// line's minions only jostling each other, so no chest or elite can pen the others behind it.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/LayerMatrix.h"

namespace {

namespace layers = eng::layers;

TEST(ContactRules, TheShippedMatrixKeepsTheBattlesContacts) {
  const eng::LayerMatrix m = eng::LayerMatrix::load();
  struct Pair {
    int a, b;
    bool touch;
    const char* why;
  };
  const Pair pairs[] = {
      {layers::kPlayer, layers::kMonster, true, "the line shoves the hero"},
      {layers::kPlayer, layers::kNamed, true, "elites, chests and bosses stop the hero"},
      {layers::kPlayer, layers::kWall, true, "the walls stop the hero"},
      {layers::kPlayer, layers::kDefault, true, "the hero stands on the ground, meets the barrier"},
      {layers::kMonster, layers::kMonster, true, "the line pushes itself"},
      {layers::kMonster, layers::kDefault, true, "minions stand on the ground"},
      {layers::kNamed, layers::kDefault, true, "elites and chests stand on the ground"},
      {layers::kMonster, layers::kNamed, false, "elites and the chest stand among the minions"},
      {layers::kNamed, layers::kNamed, false, "the chest pens no elite, no elite shoves it"},
      {layers::kMonster, layers::kWall, false, "the walls stop only the hero"},
      {layers::kNamed, layers::kWall, false, "the walls stop only the hero"},
  };
  for (const Pair& p : pairs)
    EXPECT_EQ(m.collides(p.a, p.b), p.touch) << p.why;
}

}  // namespace
