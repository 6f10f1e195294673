// Drawing order of renderers and camera culling.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

// The render system gets a null device, so these tests check the list from visibleRenderers and no
// pixels. It is built from t's world, so t must stay declared before it.
struct SortFixture : ::testing::Test {
  testing::TestEngine t;
  RenderSystem rs{t.world(), nullptr, false};
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject& c = t.world().createObject("Camera");
    c.transform().setPosition({0, 0, -10});
    cam = &c.addComponent<Camera>();
  }
  // Every object sits at x = y = 0, so only layer, order, z and creation order can separate two of
  // them.
  SpriteRenderer& add(const char* name, const char* layer, int order, float z, int objLayer = 0) {
    GameObject& o = t.world().createObject(name);
    o.setLayer(objLayer);
    o.transform().setPosition({0, 0, z});
    auto& sr = o.addComponent<SpriteRenderer>(Sprite("x"));
    sr.setSortingLayer(layer);
    sr.setSortingOrder(order);
    return sr;
  }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const Renderer* r : rs.visibleRenderers(*cam))
      out.push_back(r->gameObject().name());
    return out;
  }
};

// Objects are added out of order on purpose. The layer outweighs the rest: "effect" comes last
// despite order -5 and "sky" first despite 100. Within Character the camera at z = -10 makes z = 2
// the farthest, so "far" precedes the ties at 0 and "near" at -1.
TEST_F(SortFixture, LayerThenOrderThenFartherZFirstThenHierarchy) {
  rs.sortingLayers();  // Background, Default, Floor, Character, Effect, Foreground
  add("effect", "Effect", -5, 0);
  add("floorHigh", "Floor", 10, 0);
  add("floorLow", "Floor", 1, 0);
  add("near", "Character", 0, -1);
  add("far", "Character", 0, 2);
  add("tieA", "Character", 0, 0);
  add("tieB", "Character", 0, 0);
  add("sky", "Background", 100, 0);
  add("unknown", "NoSuchLayer", 0, 0);  // sorts as Default
  EXPECT_EQ(order(), (std::vector<std::string>{"sky", "unknown", "floorLow", "floorHigh", "far",
                                               "tieA", "tieB", "near", "effect"}));
}

TEST_F(SortFixture, DisabledRenderersAndCulledLayersAreLeftOut) {
  add("shown", "Default", 0, 0, layers::kDefault);
  add("off", "Default", 0, 0).setEnabled(false);
  constexpr int kHidden = 9;  // a layer the engine leaves unnamed
  add("monster", "Default", 0, 0, kHidden);
  // Clears only bit 9, so "monster" drops out while its renderer stays enabled.
  cam->setCullingMask(~layers::mask(kHidden));
  EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
  t.world().find("shown")->setActive(false);
  EXPECT_TRUE(order().empty());
}

}  // namespace
}  // namespace eng
