// Which display the hero talks to: a front display (the play driver) before the scene's own,
// the scene's own before the null display, which logs each call.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "hero/AutoPlayer.h"
#include "hero/helpers/HeroFixture.h"

namespace {

using testutil::live;

class HeroDisplays : public testutil::HeroFixture {
 protected:
  HeroDisplays() : oldLevel_(eng::log::level()) { eng::log::setLevel(eng::LogLevel::Debug); }
  ~HeroDisplays() override { eng::log::setLevel(oldLevel_); }

 private:
  eng::LogLevel oldLevel_;
};

TEST_F(HeroDisplays, WithoutADisplayTheCallsAreDebugLines) {
  recordDisplay = false;
  start();
  EXPECT_TRUE(engine.logs().contains("hero display: SetHP(", eng::LogLevel::Debug));
  climbFrom(0);
  EXPECT_TRUE(engine.logs().contains("hero display: SetSkillButtonsEnable(false, 1.5, true, false)",
                                     eng::LogLevel::Debug));
  EXPECT_FALSE(hero().display().IsResultPanelShown());
  // The colour list is the display's: without one every band's aura is plain white.
  for (int band : {-3, 0, 7, 12, 40})
    EXPECT_TRUE(hero().display().WeaponAuraColor(band) == eng::Color::white()) << band;
}

TEST_F(HeroDisplays, ThePlayDriverStandsInFrontOfTheScenesDisplay) {
  // Made after the recorder, so a plain search of the scene would find the recorder first.
  eng::Handle<hero::AutoPlayer> driver;
  configure = [&driver](core::GameManager& g) {
    driver = &g.world().createObject("AutoPlayer").addComponent<hero::AutoPlayer>(0);
  };
  start();
  EXPECT_EQ(&hero().display(), static_cast<hero::HeroDisplay*>(&live(driver)));
  EXPECT_EQ(hero::sceneHeroDisplay(world()).display, static_cast<hero::HeroDisplay*>(&display()))
      << "the driver is not the scene's own display";
  ASSERT_TRUE(stepUntil([&] { return live(driver).stats().attacks > 0; }, 5))
      << "the driver saw the buttons unlock";
  EXPECT_FALSE(display().named("SetSkillButtonsEnable").empty()) << "and passed the calls on";
  EXPECT_FALSE(display().named("SetHP").empty());
}

}  // namespace
