#include <gtest/gtest.h>

#include <utility>

#include "View/CenterOnChild.h"
#include "View/SlideLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace {

using Quorvex::View::CenterOnChild;
using Quorvex::View::SlideLayout;

TEST(CenterOnChildTest, AnnouncesTheSlideNearestTheCentreOncePerChange) {
  eng::testing::TestEngine te;
  eng::GameObject& content = te.world().createObject("Content");
  for (int i = 1; i <= 3; ++i)
    te.world()
        .createObject("Slide", &content)
        .transform()
        .setLocalPosition({static_cast<float>(SlideLayout::slideX(3, i)), 0, 0});
  auto& finder = te.world().createObject("Scroll").addComponent<CenterOnChild>();
  std::vector<std::pair<int, int>> changes;
  finder.OnChangeCenterContent.add([&](int now, int last) { changes.emplace_back(now, last); });
  finder.collect();

  const struct {
    float contentX, drag;
    bool dragging;
  } steps[] = {
      {0, 0, false},         // the middle slide
      {100, 0, false},       // still the middle one: no announcement
      {-700, 0, false},      // slide 1 (x 1200) is now nearest
      {-100, -1, true},      // the lean of 540 keeps slide 1: nothing new
      {-100, 1, true},       // the same place leaning the other way: the middle
      {700, 1, true},        // slide 3
      {0, 0.000001f, true},  // too short a drag has no direction: the middle
  };
  for (const auto& s : steps) {
    content.transform().setLocalPosition({s.contentX, 0, 0});
    finder.onScroll(s.drag, s.dragging);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, -1}, {1, 2}, {2, 1}, {3, 2}, {2, 3}}));
}

}  // namespace
