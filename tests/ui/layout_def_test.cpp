// Screen layouts as data: what a faulty file reports, and what a good one builds.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonManager.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "helpers/LayoutChecks.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/SpotAxes.h"

namespace {

// Feeds layout JSON to ui::ParseLayout and checks both outcomes: the exact message for faulty
// text, and the objects that ui::BuildLayout makes from a good definition. The fixture tests call
// build first; it makes a canvas root and fills def and built, which the later checks read. The
// shared tap-target and label checks run once on a sound screen and once on a deliberately bad
// one, where their failures are captured and searched. The last test makes its own engine, so that
// the layout and the language table can be created within one world build.
std::string parseError(const char* text) {
  std::string error;
  const std::optional<ui::LayoutDef> layout =
      ui::ParseLayout(eng::Json::parse(text), "ui/test.json", error);
  // An empty string stands for success, so a faulty layout that parses after all shows up as a
  // mismatch with the expected message.
  return layout ? "" : error;
}

// Messages are compared whole, so a change of wording, path or index in the parser fails here.
// Indices count from 0, and a clash is blamed on the later entry: "h" with count 2 expands to h[0]
// and h[1], and h[1] is already taken by widgets[0], so the error names widgets[1]. A parent is
// looked up only among earlier entries, which is why "b" is refused although it follows in the
// list.
TEST(LayoutDef, ErrorsNameTheFileWidgetAndField) {
  struct Case {
    const char* json;
    // The widget's name joins the path once it is known: without a name the report says
    // widgets[0].name, with one it says widgets[0] (a).kind.
    const char* error;
  } cases[] = {
      {R"({})", "ui/test.json.widgets: expected a list of widgets"},
      {R"({"widgets": [3]})", "ui/test.json: widgets[0]: expected an object"},
      {R"({"widgets": [{"kind": "panel"}]})", "ui/test.json: widgets[0].name: missing"},
      {R"({"widgets": [{"name": "a"}]})", "ui/test.json: widgets[0] (a).kind: missing"},
      {R"({"widgets": [{"name": "a", "kind": "slider"}]})",
       "ui/test.json: widgets[0] (a).kind: expected one of \"panel\", \"image\", \"button\", "
       "\"label\""},
      {R"({"widgets": [{"name": "a", "kind": "panel", "size": [0, 10]}]})",
       "ui/test.json: widgets[0] (a).size: expected two numbers above 0"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "size": [10]}]})",
       "ui/test.json: widgets[0] (a).size: expected two numbers above 0"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "anchor": [1.5, 0]}]})",
       "ui/test.json: widgets[0] (a).anchor: expected two numbers from 0 to 1"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "sise": [10, 10]}]})",
       "ui/test.json: widgets[0] (a).sise: unknown field"},
      {R"({"widgets": [{"name": "a", "kind": "image", "color": "#12345"}]})",
       "ui/test.json: widgets[0] (a).color: expected a colour such as \"#1B1430\" or "
       "\"#1B1430F5\""},
      {R"({"widgets": [{"name": "a", "kind": "image", "text": "x"}]})",
       "ui/test.json: widgets[0] (a).text: only labels take this field"},
      {R"({"widgets": [{"name": "a", "kind": "label", "text": "x", "textKey": "QUIT"}]})",
       "ui/test.json: widgets[0] (a).textKey: a label has a text or a textKey, not both"},
      {R"({"widgets": [{"name": "a", "kind": "label", "fontSize": 3}]})",
       "ui/test.json: widgets[0] (a).fontSize: expected a number from 8 to 200"},
      {R"({"widgets": [{"name": "a", "kind": "button"}]})",
       "ui/test.json: widgets[0] (a).sprite: a button needs a sprite or a colour to be seen"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "count": 0}]})",
       "ui/test.json: widgets[0] (a).count: expected a whole number from 1 to 64"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "step": [1, 0]}]})",
       "ui/test.json: widgets[0] (a).step: only repeated widgets (with a count) have a step"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "stretch": 0, "size": [1, 1]}]})",
       "ui/test.json: widgets[0] (a).size: a stretched widget takes its parent's size"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "parent": "b"},
                       {"name": "b", "kind": "panel"}]})",
       "ui/test.json: widgets[0] (a).parent: \"b\" is not a widget listed before it"},
      {R"({"widgets": [{"name": "a", "kind": "panel"}, {"name": "a", "kind": "image"}]})",
       "ui/test.json: widgets[1] (a).name: \"a\" is used twice"},
      {R"({"widgets": [{"name": "h[1]", "kind": "panel"},
                       {"name": "h", "kind": "image", "count": 2}]})",
       "ui/test.json: widgets[1] (h).name: \"h[1]\" is used twice"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "forward": [0, 0, 0]}]})",
       "ui/test.json: widgets[0] (a).forward: expected three numbers, not all zero"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "right": [1, 0]}]})",
       "ui/test.json: widgets[0] (a).right: expected three numbers, not all zero"},
      {R"({"widgets": [{"name": "a", "kind": "panel", "right": [1, "0", 0]}]})",
       "ui/test.json: widgets[0] (a).right: expected three numbers, not all zero"},
      {R"({"widgets": [{"name": "a", "kind": "image", "forward": [0, 0, 1]}]})",
       "ui/test.json: widgets[0] (a).forward: only panels (spots) take this field"},
  };
  // The rows have no title, so the JSON is printed to tell which one failed.
  for (const Case& c : cases)
    EXPECT_EQ(parseError(c.json), c.error) << c.json;
}

// A small screen: a panel, a row of three repeated buttons and a label.
constexpr const char* kScreen = R"({"widgets": [
  {"name": "panel_Test", "kind": "panel", "stretch": 0},
  {"name": "button_Row", "parent": "panel_Test", "kind": "button", "count": 3, "step": [120, 0],
   "anchor": [0, 0], "pivot": [0, 0], "position": [20, 20], "size": [100, 100],
   "color": "#FF0000"},
  {"name": "image_Fill", "parent": "panel_Test", "kind": "image", "fill": "radial",
   "size": [50, 50], "active": false},
  {"name": "text_Title", "parent": "panel_Test", "kind": "label", "text": "Title",
   "anchor": [0.5, 1], "position": [0, -40], "size": [400, 60], "fontSize": 40}]})";

struct LayoutScreen : ::testing::Test {
  // Declared first and so destroyed last, after built, which hands out pointers to objects in this
  // engine's world.
  eng::testing::TestEngine t;
  eng::GameObject* root = nullptr;
  std::optional<ui::LayoutDef> def;
  ui::BuiltLayout built;

  // Has to return void, because gtest's ASSERT macros leave with a plain return. The check on def
  // comes before BuildLayout, as *def may not be read while it is empty.
  void build(const char* text) {
    root = &t.world().createObject("Canvas");
    // Canvas and RectTransform are added before BuildLayout, so the widgets have a parent
    // rectangle to be placed in.
    root->addComponent<eng::ui::Canvas>();
    root->addComponent<eng::ui::RectTransform>();
    std::string error;
    def = ui::ParseLayout(eng::Json::parse(text), "ui/test.json", error);
    ASSERT_TRUE(def) << error;
    built = ui::BuildLayout(*root, *def);
  }
};

TEST_F(LayoutScreen, BuildsNamedWidgetsInPlace) {
  build(kScreen);
  for (int i = 0; i < 3; ++i) {
    // Copies are named after the widget with their index from 0, the same names the duplicate
    // check in the parser guards.
    const std::string name = "button_Row[" + std::to_string(i) + "]";
    ASSERT_NE(built.button(name), nullptr) << name;
    const eng::ui::Rect r =
        built.object(name)->getComponent<eng::ui::RectTransform>()->canvasRect();
    // Anchor and pivot are [0, 0] and the stretched parent starts at the canvas origin, so x is
    // the position plus i steps: 20, 140, 260. With a width of 100 that leaves gaps of 20, so the
    // copies do not overlap in the tap-target check below.
    EXPECT_FLOAT_EQ(r.x, 20 + 120.0f * static_cast<float>(i)) << name;
    EXPECT_FLOAT_EQ(r.y, 20) << name;
    EXPECT_FLOAT_EQ(r.width, 100) << name;
  }
  EXPECT_EQ(built.object("button_Row"), nullptr) << "a repeated widget is only its copies";
  ASSERT_NE(built.image("image_Fill"), nullptr);
  EXPECT_EQ(built.image("image_Fill")->type(), eng::ui::Image::Type::Filled);
  // An inactive widget is still created and found by name; "active": false changes only its own
  // flag.
  EXPECT_FALSE(built.object("image_Fill")->activeSelf());
  ASSERT_NE(built.label("text_Title"), nullptr);
  EXPECT_EQ(built.label("text_Title")->text(), "Title");
  EXPECT_EQ(built.object("panel_Test")->getComponent<eng::ui::Image>(), nullptr)
      << "a panel without colour or sprite draws nothing";
  // Both checks must stay silent on this screen. They are the same ones that have to complain
  // about the bad screen further down.
  testutil::ExpectTapTargetsSound(*root);
  testutil::ExpectLabelsFit(*def, built);
}

// Covers both axes, one axis and none: the component is there as soon as one axis is given, and
// each axis in it is optional by itself.
TEST_F(LayoutScreen, SpotPanelsCarryTheirRowAxes) {
  build(R"({"widgets": [
    {"name": "ts_A", "kind": "panel", "forward": [0, 0.5, 1], "right": [1, 0, 0.25]},
    {"name": "ts_B", "kind": "panel", "right": [0, 1, 0]},
    {"name": "ts_C", "kind": "panel"}]})");
  const auto* a = built.object("ts_A")->getComponent<ui::SpotAxes>();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->forward && a->right);
  // 0.5 and 0.25 are exact in binary, so they pass through float or double unchanged and can be
  // compared without a tolerance.
  EXPECT_EQ(a->forward->y, 0.5f);
  EXPECT_EQ(a->right->z, 0.25f);
  const auto* b = built.object("ts_B")->getComponent<ui::SpotAxes>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->forward) << "an axis left out keeps the screen's own";
  EXPECT_EQ(built.object("ts_C")->getComponent<ui::SpotAxes>(), nullptr);
}

// The checks themselves catch what they are there for.
TEST_F(LayoutScreen, ChecksCatchSmallOverlappingAndOutsideButtons) {
  // One fault per widget, apart from "a", which is there to be overlapped. "a" and "b" have the
  // same size and default anchor, so the offset of 50 against a width of 100 leaves half of each
  // covered. "out" hangs on the canvas corner [1, 1], which puts part of it outside.
  build(R"({"widgets": [
    {"name": "small", "kind": "button", "color": "#FFFFFF", "size": [60, 100],
     "position": [-200, 0]},
    {"name": "a", "kind": "button", "color": "#FFFFFF", "size": [100, 100]},
    {"name": "b", "kind": "button", "color": "#FFFFFF", "size": [100, 100], "position": [50, 0]},
    {"name": "out", "kind": "button", "color": "#FFFFFF", "size": [100, 100], "anchor": [1, 1]},
    {"name": "wide", "kind": "label", "text": "A title far too long for it", "size": [100, 60]}]})");
  // Keeps the messages as plain strings, because results ends with the block below.
  std::vector<std::string> failures;
  {
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      // While reporter lives, failed expectations on this thread go into results and do not fail
      // the test. Its scope has to close before the expectations further down, or their own
      // failures would be swallowed as well.
      testutil::ExpectTapTargetsSound(*root);
      testutil::ExpectLabelsFit(*def, built);
    }
    for (int i = 0; i < results.size(); ++i)
      failures.push_back(results.GetTestPartResult(i).message());
  }
  // Searches for a part of the text in all messages, so neither their order nor further failures
  // matter.
  auto reported = [&](const std::string& part) {
    for (const std::string& f : failures)
      if (f.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported("small is too narrow to tap"));
  // The bracket narrows the search: a bare "b" would be found in nearly any message.
  EXPECT_TRUE(reported("b (")) << "b overlaps a";
  EXPECT_TRUE(reported("out (")) << "out leaves the canvas";
  // Measuring text needs a font, so the report on "wide" is demanded only where the font library
  // is available; the button checks count everywhere.
  if (eng::FontLibrary().available()) {
    EXPECT_TRUE(reported("wider than its label"));
  }
}

}  // namespace

// Labels named by a language key get their text even when the language table is created in the
// same scene build as the layout (its manager only loads the table in the build's creation step).
TEST(LayoutTextKeys, LabelsBuiltWithTheirLanguageTableShowTheText) {
  eng::testing::TestEngine t;
  eng::World& w = t.world();
  std::string error;
  // Both labels have the same key, so any difference between them at the end comes from the
  // setText call alone.
  const auto def = ui::ParseLayout(eng::Json::parse(R"({"widgets": [
    {"name": "text_Quit", "kind": "label", "textKey": "QUIT", "size": [400, 60]},
    {"name": "text_Mine", "kind": "label", "textKey": "QUIT", "size": [400, 60]}]})"),
                                   "ui/test.json", error);
  ASSERT_TRUE(def) << error;
  // From here to endBuild is one build, so the labels are made while the table is still empty and
  // their key can be resolved only later.
  w.beginBuild();
  w.createObject("JsonManager").addComponent<core::JsonManager>();
  eng::GameObject& root = w.createObject("Canvas");
  root.addComponent<eng::ui::Canvas>();
  root.addComponent<eng::ui::RectTransform>();
  const ui::BuiltLayout built = ui::BuildLayout(root, *def);
  ASSERT_NE(built.label("text_Mine"), nullptr);
  // Must come before endBuild: it sets the text while the key is still waiting, which is when a
  // late lookup could overwrite it.
  built.label("text_Mine")->setText("Mine");  // code that fills a label as the scene is built
  w.endBuild();
  core::JsonManager* json = core::JsonManager::instance();
  ASSERT_NE(json, nullptr);
  const std::string quit = json->GetLanguageText(core::lang::DataKey{"QUIT"});
  // Guards the next comparison: a lookup that merely handed back the key would let it pass with no
  // text loaded.
  EXPECT_NE(quit, "QUIT");
  EXPECT_EQ(built.label("text_Quit")->text(), quit);
  EXPECT_EQ(built.label("text_Mine")->text(), "Mine") << "a text set by code is kept";
}
