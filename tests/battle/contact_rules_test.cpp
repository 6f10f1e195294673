// Which of the battle's bodies touch, in the shipped layer matrix: the hero meets every enemy,
// the walls and the ground; the enemies stand on the ground and pass through one another, the
// line's minions only jostling each other, so no chest or elite can pen the others behind it.
#include <gtest/gtest.h>

#include "core/Layers.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerMatrix.h"

namespace {

constexpr int kDefault = eng::layers::kDefault;

TEST(ContactRules, TheShippedMatrixKeepsTheBattlesContacts) {
  const eng::LayerMatrix m = eng::LayerMatrix::load();
  ASSERT_NE(core::layers::player(), kDefault) << "the game's layers are named in the data";
  struct Pair {
    int a, b;
    bool touch;
    const char* why;
  };
  const Pair pairs[] = {
      {core::layers::player(), core::layers::monster(), true, "the line shoves the hero"},
      {core::layers::player(), core::layers::named(), true,
       "elites, chests and bosses stop the hero"},
      {core::layers::player(), core::layers::wall(), true, "the walls stop the hero"},
      {core::layers::player(), kDefault, true, "the hero stands on the ground, meets the barrier"},
      {core::layers::monster(), core::layers::monster(), true, "the line pushes itself"},
      {core::layers::monster(), kDefault, true, "minions stand on the ground"},
      {core::layers::named(), kDefault, true, "elites and chests stand on the ground"},
      {core::layers::monster(), core::layers::named(), false,
       "elites and the chest stand among the minions"},
      {core::layers::named(), core::layers::named(), false,
       "the chest pens no elite, no elite shoves it"},
      {core::layers::monster(), core::layers::wall(), false, "the walls stop only the hero"},
      {core::layers::named(), core::layers::wall(), false, "the walls stop only the hero"},
  };
  for (const Pair& p : pairs)
    EXPECT_EQ(m.collides(p.a, p.b), p.touch) << p.why;
}

}  // namespace
