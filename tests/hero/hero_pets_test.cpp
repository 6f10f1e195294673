// The hero's pets as the scene builds them: the five of the shop and the key pack's sixth,
// each shown only once owned; the PvP opponent keeps its own five.

#include "engine/render/SpriteRenderer.h"
#include "hero/helpers/PvPFixture.h"

namespace {

using testutil::live;

class HeroPets : public testutil::PvPFixture {};

TEST_F(HeroPets, TheKeyPacksPetIsTheHerosSixthAndShowsOnceOwned) {
  prefs().set(core::keys::Pet(0), true);
  prefs().set(core::keys::Pet(hero::Pet::kKeyPet), true);
  start();
  ASSERT_EQ(hero().arrPet.size(), static_cast<std::size_t>(hero::Pet::kHeroPetCount));
  EXPECT_EQ(ai().arrPet.size(), static_cast<std::size_t>(hero::Pet::kPetCount));
  for (std::size_t i = 0; i < hero().arrPet.size(); ++i)
    EXPECT_EQ(live(hero().arrPet[i]).gameObject().activeSelf(),
              i == 0 || i == static_cast<std::size_t>(hero::Pet::kKeyPet))
        << "pet " << i;
  const auto& keyPet = dynamic_cast<const hero::Pet&>(live(hero().arrPet[hero::Pet::kKeyPet]));
  EXPECT_EQ(keyPet.HealthBonus(), 0) << "it only follows";
  const auto* look = keyPet.gameObject().getComponent<eng::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->sprite().name, "pet_5");
}

}  // namespace
