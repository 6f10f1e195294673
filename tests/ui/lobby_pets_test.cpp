// The hero's pets beside the lobby figure: each owned pet shows there and moves with it.

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "engine/ui/RectTransform.h"
#include "helpers/UIFixture.h"
#include "testutil/Live.h"
#include "ui/lobby/LobbyPets.h"

namespace {

class LobbyPetsTest : public testutil::UIFixture {};

TEST_F(LobbyPetsTest, OwnedPetsStandBesideTheFigureAndFollowIt) {
  keys().set(core::keys::Pet(0), true);
  keys().set(core::keys::Pet(3), true);
  start();
  engine.stepSeconds(1.6);
  for (int i = 0; i < ui::LobbyPets::kPetCount; ++i) {
    const std::string name = "arrImage_LobbyPet[" + std::to_string(i) + "]";
    EXPECT_EQ(shown(name), i == 0 || i == 3) << name;
    EXPECT_EQ(object(name).parent(), &object("ani_Character")) << name;
  }
  EXPECT_EQ(image("arrImage_LobbyPet[3]").sprite().name, "pet_3");
  // The figure walks (as into the shop): its pets go with it.
  eng::ui::RectTransform& figure = eng::ui::rectOf(object("ani_Character"));
  const float before = eng::ui::rectOf(object("arrImage_LobbyPet[0]")).canvasRect().x;
  figure.setAnchoredPosition(figure.anchoredPosition() + eng::Vec2{100, 0});
  EXPECT_NEAR(eng::ui::rectOf(object("arrImage_LobbyPet[0]")).canvasRect().x, before + 100, 0.5f);
  // A pet bought meanwhile shows once the lobby refreshes them.
  keys().set(core::keys::Pet(1), true);
  testutil::live(engine.world().findComponent<ui::LobbyPets>(true)).Active();
  EXPECT_TRUE(shown("arrImage_LobbyPet[1]"));
}

}  // namespace
