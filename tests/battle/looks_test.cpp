// The battle's pictures: every sprite its templates and floors name is drawn by the art
// definitions, and a fight renders headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "battle/Monster.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "helpers/BattleFixture.h"

namespace {

// Builds floors for five towers at three save floors each, gathers the sprite names then present
// in the world and asks the art library for each of them. A second test sets up one short fight by
// hand, with its own camera and an offscreen renderer, and counts what was drawn. Both work on the
// fixture's world, so start() has to run before a floor is touched.
class Looks : public testutil::BattleFixture {
 protected:
  // Floor 0 is initialised anew on each of the fifteen passes. The names are gathered only after
  // the last pass, so they reflect the world as it stands then.
  void fightEveryTower() {
    for (int tower = 0; tower < 5; ++tower) {
      gm().towerCount = tower;
      for (int f : {39, 79, 99}) {  // save floors of each band: minions, elites and a chest
        gm().floorCount = f;
        floor(0).monsterHP = 10;
        floor(0).Initialize(true, f);
        floor(0).AddChest();
        floor(5).SetParts();
        tower_parts();
      }
    }
  }
  void tower_parts() { tower().SetParts(); }
  // Every sprite any renderer of the world or any sprite array of the battle names.
  std::set<std::string> spritesInUse() {
    std::set<std::string> names;
    for (const eng::SpriteRenderer* r : world().findComponents<eng::SpriteRenderer>(true))
      if (!r->sprite().empty()) names.insert(r->sprite().name);
    // Unlike the renderers above, array entries are added without an empty check, so a blank slot
    // is looked up too.
    const auto add = [&](const std::vector<eng::Sprite>& sprites) {
      for (const auto& s : sprites)
        names.insert(s.name);
    };
    for (const battle::Monster* m : world().findComponents<battle::Monster>(true)) {
      add(m->arrSprite_Body);
      add(m->arrSprite_Head);
      add(m->arrSprite_Leg);
      add(m->arrSprite_Weapon);
      add(m->arrSprite_Shield);
    }
    for (std::size_t i = 0; i < tower().arrFloor.size(); ++i) {
      const battle::Floor& f = floor(i);
      for (const auto* sprites :
           {&f.arrSprite_Bottom, &f.arrSprite_Wall, &f.arrSprite_WallTop, &f.arrSprite_Pillar,
            &f.arrSprite_Barrier, &f.arrSprite_Sky1, &f.arrSprite_Cloud})
        add(*sprites);
    }
    add(tower().arrSprite_Under);
    return names;
  }
};

TEST_F(Looks, EverySpriteTheBattleShowsIsDrawnByTheArt) {
  start();
  fightEveryTower();
  eng::ArtLibrary art;
  ASSERT_TRUE(art.loadFromData());
  const std::set<std::string> names = spritesInUse();
  // Guards the loop below, which would pass without checking anything if the set were empty.
  EXPECT_GT(names.size(), 60u);
  for (const std::string& name : names)
    EXPECT_TRUE(art.has(name)) << "\"" << name << "\"";
}

TEST_F(Looks, AFightRendersHeadless) {
  eng::RenderSystem rs(world(), eng::RenderDevice::createOffscreen(360, 640));
  ASSERT_TRUE(rs.device());
  engine.engine().addService(rs);
  start();
  eng::GameObject& c = world().createObject("Camera");
  c.setTag(eng::Camera::kMainTag);
  c.transform().setPosition({0, -1.7f, -10});
  auto& cam = c.addComponent<eng::Camera>();
  cam.setOrthographicSize(6);
  gm().towerCount = 0;
  gm().floorCount = 39;
  floor(0).monsterHP = 10;
  floor(0).Initialize(true, 39);
  gm().currentFloor = &floor(0);
  floor(1).Initialize(true, 40);
  hero().StartTurn();
  engine.stepSeconds(2.5);
  // Against 10 health, 3 leaves the first minion standing and 100 fells the second, so the picture
  // holds both outcomes.
  testutil::live(floor(0).arrMonster->at(0)).HitDamage(hero::HIT::CRITICAL, 3);
  testutil::live(floor(0).arrMonster->at(1)).HitDamage(hero::HIT::NORMAL, 100);
  engine.stepSeconds(0.3);
  const eng::Image shot = rs.screenshot();
  if (const char* dir = std::getenv("FIVETOWERS_SHOT_DIR"))
    shot.savePng(std::string(dir) + "/fight.png");
  EXPECT_GT(rs.stats().renderers, 200);
  // The render system is a local of this test while the engine belongs to the fixture, so it must
  // be taken out before it goes out of scope.
  engine.engine().removeService(rs);
}

}  // namespace
