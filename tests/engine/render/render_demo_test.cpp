// The demo scene rendered headless and compared with the stored reference picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderDemo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "testutil/PictureCompare.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Built from this source file's own path, so the working directory does not matter, but the source
// tree must be there when the test runs.
fs::path referencePath() {
  return fs::path(__FILE__).parent_path() / "reference" / "render_demo.png";
}

// The window is declared after the engine it was opened on, so it is destroyed first. The scene is
// built after opening, as buildRenderDemo requires. A constructor cannot use the ASSERT macros, so
// a failed opening is recorded here and the tests assert the window themselves.
struct DemoRun {
  testing::TestEngine engine;
  std::unique_ptr<platform::GameWindow> window;
  DemoRun(const fs::path& shot) {
    platform::WindowOptions o;
    o.headless = true;
    o.screenshotPath = shot.string();
    std::string error;
    window = platform::GameWindow::open(engine.engine(), o, error);
    EXPECT_TRUE(window) << error;
    demo::buildRenderDemo(engine.world());
  }
};

TEST(RenderDemo, HeadlessScreenshotMatchesTheReference) {
  const fs::path out = fs::temp_directory_path() / "fivetowers_render_demo.png";
  // Without this, a picture left by an earlier run would satisfy the exists check below.
  fs::remove(out);
  DemoRun run(out);
  ASSERT_TRUE(run.window);
  // Thirty frames carry the scene past the director's burst at its 18th update, so the picture
  // includes particles.
  ASSERT_EQ(run.window->run(30), 0);
  ASSERT_TRUE(fs::exists(out));
  const auto shot = Image::loadPng(out);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 720);
  EXPECT_EQ(shot->height(), 1280);

  // Any value counts, even 0, since only the variable's presence is tested. The run then replaces
  // the reference and skips the comparison.
  if (std::getenv("FIVETOWERS_UPDATE_REFERENCE")) {
    ASSERT_TRUE(shot->savePng(referencePath()));
    GTEST_SKIP() << "reference picture rewritten: " << referencePath();
  }
  const auto ref = Image::loadPng(referencePath());
  ASSERT_TRUE(ref) << "missing " << referencePath()
                   << " (run with FIVETOWERS_UPDATE_REFERENCE=1 to create it)";
  // Less than one percent may differ; of 720 by 1280 pixels that is 9,216.
  EXPECT_LT(testutil::differingShare(*shot, *ref, 24), 0.01);

  // A few colours that must be there whatever else changes: the sky behind the battle and
  // the magenta checks of the one sprite without a drawing.
  const Color sky = shot->color(360, 640);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_TRUE(run.engine.logs().contains("sprite \"no_such_sprite\" has no drawing"));
  // The sprite is drawn over many frames, yet its missing drawing may be logged just once.
  EXPECT_EQ(run.engine.logs().count("no_such_sprite"), 1);
}

TEST(RenderDemo, TheButtonReactsToAScriptedTapAndPlaysItsSound) {
  DemoRun run(fs::temp_directory_path() / "fivetowers_render_demo_tap.png");
  ASSERT_TRUE(run.window);
  // Queued before run, which plays the script as its frames pass.
  run.window->script().tapObject("TapButton", 0.1);
  run.window->run(12);
  auto* text = run.engine.world().find("Canvas/TapButton/Text");
  ASSERT_TRUE(text);
  const auto* label = text->getComponent<ui::Label>();
  ASSERT_TRUE(label);
  // The label's first text lacks this word, so finding it proves that the listener ran.
  EXPECT_NE(label->text().find("clicked"), std::string::npos);
  // A cast to a reference throws if the backend is of another type, so a wrong backend fails the
  // test.
  auto& backend = dynamic_cast<NullAudioBackend&>(run.window->audio().backend());
  EXPECT_EQ(backend.playCount("ui_btn_click"), 1);
}

TEST(RenderDemo, TallAndWideWindowsKeepTheInterfaceOnScreen) {
  // One size is narrower than 720 by 1280 and one is wider: 0.46 and 0.75 against 0.56.
  for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{1536, 2048}}) {
    testing::TestEngine t;
    platform::WindowOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.screenshotPath =
        (std::filesystem::temp_directory_path() / fmt::format("fivetowers_demo_{}x{}.png", w, h))
            .string();
    std::string error;
    auto window = platform::GameWindow::open(t.engine(), o, error);
    ASSERT_TRUE(window) << error;
    demo::buildRenderDemo(t.world());
    ASSERT_EQ(window->run(3), 0);
    // These three sit against the bottom left, the bottom right and the top, where a change of
    // shape would push them off first.
    for (const char* name : {"TapButton", "BossFrame", "TopPanel"}) {
      const GameObject* obj = t.world().find(std::string("Canvas/") + name);
      ASSERT_TRUE(obj) << name;
      const auto* rt = obj->getComponent<ui::RectTransform>();
      ASSERT_TRUE(rt);
      const ui::Rect r = rt->screenRect();
      EXPECT_GE(r.x, 0) << name << " at " << w << "x" << h;
      EXPECT_GE(r.y, 0) << name;
      EXPECT_LE(r.x + r.width, static_cast<float>(w)) << name;
      EXPECT_LE(r.y + r.height, static_cast<float>(h)) << name;
    }
  }
}

}  // namespace
}  // namespace eng
