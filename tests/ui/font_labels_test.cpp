// Labels that follow the device language: the font and size AutoSelectFont gives plain and
// text-mesh labels on Korean and English devices, the shared fonts loaded once, and the text
// UI_SetLanguage puts in the first label it finds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/JsonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Label.h"
#include "testutil/Live.h"
#include "ui/font/AutoSelectFont.h"
#include "ui/font/SharedFonts.h"
#include "ui/font/UI_SetLanguage.h"

namespace {

using eng::GameObject;
using eng::TextMesh;
using eng::ui::Label;
using ui::AutoSelectFont;

// One engine with a world of its own for each case. The shared fonts are kept per world, so a new
// Device starts with none loaded and the cases can't affect each other. The language is set in the
// constructor, before any label exists to read it.
struct Device {
  eng::testing::TestEngine t;
  explicit Device(const char* language) { t.world().device().language = language; }
  eng::World& world() { return t.world(); }
  // AutoSelectFont does its work when it starts, at the next step. That is why the flags may still
  // be set after the component is added, and why a test must step once before it looks at the
  // font.
  GameObject& plain(int size, bool bold = false, bool dot = false) {
    GameObject& o = world().createObject("label");
    o.addComponent<Label>("x").setFontSize(size);
    auto& f = o.addComponent<AutoSelectFont>();
    f.isBold = bold;
    f.isDotFont = dot;
    return o;
  }
  // Gives the mesh one font asset for each language, since text meshes take these and not the
  // shared fonts of plain labels.
  GameObject& mesh(float size, bool dot = false) {
    GameObject& o = world().createObject("mesh");
    o.addComponent<TextMesh>("x").setFontSize(size);
    auto& f = o.addComponent<AutoSelectFont>();
    f.isDotFont = dot;
    f.tmpFont_ENG = "NanumSquareRound";
    f.tmpFont_KOR = "NanumGothicBold";
    return o;
  }
};

TEST(AutoSelectFont, PlainLabelsTakeTheSharedFontOfTheLanguage) {
  struct Case {
    const char* language;
    bool bold, dot;
    int size;
    const char* font;
    int shown;
  };
  // Off Korean the size shrinks to nine tenths and loses its fraction: 25 gives 22.5 and shows as
  // 22, 40 gives 36. On a Korean device a dot-font label changes its font but keeps its size, and
  // any other language, here "ja", is treated as English.
  const Case cases[] = {
      {"ko", false, false, 25, "BMHANNA_11yrs_otf", 25},
      {"ko", true, false, 25, "BMHANNA_11yrs_otf", 25},
      {"ko", false, true, 25, "Pixel Intv", 25},
      {"en", false, false, 25, "Pixel Intv", 22},
      {"en", true, false, 40, "Pixel Intv", 36},
      {"en", false, true, 30, "Pixel Intv", 27},
      {"ja", false, false, 25, "Pixel Intv", 22},
  };
  for (const Case& c : cases) {
    Device d(c.language);
    GameObject& o = d.plain(c.size, c.bold, c.dot);
    d.t.step();
    const Label& label = testutil::live(o.getComponent<Label>());
    EXPECT_EQ(label.font(), c.font) << c.language << " bold " << c.bold << " dot " << c.dot;
    EXPECT_EQ(label.fontSize(), c.shown) << c.language << " size " << c.size;
  }
}

TEST(AutoSelectFont, TextMeshLabelsTakeTheirOwnAssets) {
  struct Case {
    const char* language;
    bool dot;
    const char* font;
    float shown;
  };
  // A dot-font label on a Korean device takes the English asset and shrinks too.
  const Case cases[] = {{"ko", false, "NanumGothicBold", 30},
                        {"ko", true, "NanumSquareRound", 27},
                        {"en", false, "NanumSquareRound", 27},
                        {"en", true, "NanumSquareRound", 27}};
  for (const Case& c : cases) {
    Device d(c.language);
    GameObject& o = d.mesh(30, c.dot);
    d.t.step();
    const TextMesh& mesh = testutil::live(o.getComponent<TextMesh>());
    EXPECT_EQ(mesh.font(), c.font) << c.language << " dot " << c.dot;
    // The size of a mesh is a float, so it is compared as one; 30 shrinks by the same nine tenths
    // to 27.
    EXPECT_FLOAT_EQ(mesh.fontSize(), c.shown) << c.language << " dot " << c.dot;
  }
}

TEST(AutoSelectFont, TheFirstToStartLoadsTheSharedFontsForAllLater) {
  Device d("en");
  GameObject& first = d.plain(20);
  // Changed before the first step, while nothing is loaded yet, so this name becomes the shared
  // font of the whole world.
  testutil::live(first.getComponent<AutoSelectFont>()).englishFontName = "NanumGothic";
  d.t.step();
  EXPECT_EQ(testutil::live(first.getComponent<Label>()).font(), "NanumGothic");
  // A later label names other fonts, but the shared ones are already loaded.
  GameObject& later = d.plain(20, true);
  testutil::live(later.getComponent<AutoSelectFont>()).englishBoldFontName = "NanumGothicBold";
  d.t.step();
  // The bold font was loaded by the first label too, although that one isn't bold, so the name
  // given here comes too late and the first label's default stays.
  EXPECT_EQ(testutil::live(later.getComponent<Label>()).font(), "Pixel Intv");
  const ui::SharedFonts& shared = ui::SharedFonts::of(d.world());
  // Both are optional because they are empty until a label starts; comparing with a full optional
  // also checks that they were loaded.
  EXPECT_EQ(shared.font, std::optional<std::string>("NanumGothic"));
  EXPECT_EQ(shared.boldFont, std::optional<std::string>("Pixel Intv"));
}

TEST(AutoSelectFont, ANameThatIsNoFontGivesNoneAndObjectsWithoutLabelsAreLeftAlone) {
  Device d("ko");
  GameObject& o = d.plain(25);
  // A real font is set first, so that the empty name at the end shows it was taken away and not
  // just never set.
  testutil::live(o.getComponent<Label>()).setFont("NanumGothic");
  testutil::live(o.getComponent<AutoSelectFont>()).koreanFontName = "NoSuchFont";
  GameObject& bare = d.world().createObject("bare");
  bare.addComponent<AutoSelectFont>();
  d.t.step();
  EXPECT_EQ(testutil::live(o.getComponent<Label>()).font(), "") << "no font: the default one draws";
  // The one component is AutoSelectFont itself: it adds no label where it finds none.
  EXPECT_EQ(bare.components().size(), 1u);
}

// Each test runs once per language, given as the parameter.
class SetLanguage : public ::testing::TestWithParam<const char*> {
 protected:
  // The language must be set before the scene loads, and the scene must be loaded before a test
  // makes its labels: JsonManager lives in "Main", and UI_SetLanguage needs its tables to turn a
  // key into text.
  void enterMain() {
    t.world().device().language = GetParam();
    t.addScene(1, "Main", [](eng::World& w) {
      w.createObject("JsonManager").addComponent<core::JsonManager>();
    });
    t.loadSceneNow(1);
  }
  // Written out here and not looked up in the tables, so a wrong table or a missing key can't slip
  // through by agreeing with itself.
  std::string quit() const {
    return std::string(GetParam()) == "ko" ? "게임을 종료하시겠습니까?" : "Quit the game?";
  }
  eng::testing::TestEngine t;
};

TEST_P(SetLanguage, TheFirstPlainLabelBelowGetsTheText) {
  enterMain();
  GameObject& root = t.world().createObject("popup");
  // The mesh is made before the label, so it is the first child. The label still wins, which shows
  // that the kind of label decides and not the order.
  GameObject& meshChild = t.world().createObject("mesh", &root);
  meshChild.addComponent<TextMesh>("mesh");
  GameObject& labelChild = t.world().createObject("label", &root);
  labelChild.addComponent<Label>("label");
  // The key may be set after the component is added, as it is read only when the component starts
  // in the step below.
  root.addComponent<ui::UI_SetLanguage>().key = "QUIT";
  t.step();
  EXPECT_EQ(testutil::live(labelChild.getComponent<Label>()).text(), quit());
  EXPECT_EQ(testutil::live(meshChild.getComponent<TextMesh>()).text(), "mesh")
      << "a plain label comes first";
}

TEST_P(SetLanguage, WithoutAPlainLabelATextMeshGetsIt) {
  enterMain();
  GameObject& root = t.world().createObject("sign");
  GameObject& inactive = t.world().createObject("hidden", &root);
  inactive.addComponent<Label>("hidden");
  // An inactive label is passed over, so the search falls back to the mesh, which sits on the
  // object itself and not on a child.
  inactive.setActive(false);
  root.addComponent<TextMesh>("mesh");
  root.addComponent<ui::UI_SetLanguage>().key = "QUIT";
  t.step();
  EXPECT_EQ(testutil::live(root.getComponent<TextMesh>()).text(), quit());
  EXPECT_EQ(testutil::live(inactive.getComponent<Label>()).text(), "hidden");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SetLanguage, ::testing::Values("ko", "en"));

}  // namespace
