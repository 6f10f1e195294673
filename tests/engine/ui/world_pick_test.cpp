// Picking world objects by pointer: press and release on the same object, not over the UI.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/helpers/UiFixture.h"

namespace eng::ui {
namespace {

class Clickable : public Component {
 public:
  std::vector<std::string> got;
  void onMessage(std::string_view m) override { got.emplace_back(m); }
};

struct WorldPick : testing::UiFixture {
  GameObject* chest = nullptr;
  Clickable* clicks = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    GameObject& cam = t.world().createObject("cam");
    cam.setTag(Camera::kMainTag);
    cam.addComponent<Camera>().setOrthographicSize(6.4f);
    chest = &t.world().createObject("chest");
    clicks = &chest->addComponent<Clickable>();
    // A unit box around the world origin (the screen's centre).
    ui.setWorldPick([this](Vec2 p) -> GameObject* {
      return std::abs(p.x) < 0.5f && std::abs(p.y) < 0.5f ? chest : nullptr;
    });
  }
};

TEST_F(WorldPick, APressAndReleaseOnTheSameObjectIsAClick) {
  tap({360, 640});
  EXPECT_EQ(clicks->got,
            (std::vector<std::string>{"OnMouseDown", "OnMouseUp", "OnMouseUpAsButton"}));
  clicks->got.clear();
  press({360, 640});
  frame();
  move({600, 640});
  release({600, 640});  // released off the chest
  frame();
  EXPECT_EQ(clicks->got, (std::vector<std::string>{"OnMouseDown", "OnMouseUp"}));
}

TEST_F(WorldPick, PressesOverTheUiDoNotPick) {
  widget("panel", {360, 640}, {200, 200}).addComponent<Image>();
  tap({360, 640});
  EXPECT_TRUE(clicks->got.empty());
}

}  // namespace
}  // namespace eng::ui
