// Language lookups: the table follows the device language once per run, survives scene loads,
// and a missing key gives itself back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/JsonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace {

using core::JsonManager;

// Runs JsonManager inside a test engine and checks its language lookups. Loading scene 1 creates a
// manager, which picks its table from the device language, so the language has to be set before
// the scene is loaded. Tests then reach the manager through its static instance. A second fixture
// further down points the resource root at a temporary folder to try damaged tables.
class JsonManagerTest : public ::testing::Test {
 protected:
  explicit JsonManagerTest() {
    engine.addScene(1, "Main", [](eng::World& w) {
      w.createObject("JsonManager").addComponent<JsonManager>();
    });
  }
  // Sets the language first and loads second; calling it again in one test loads the scene anew
  // and so creates another manager.
  void enterMain(const std::string& language) {
    engine.world().device().language = language;
    engine.loadSceneNow(1);
  }
  eng::testing::TestEngine engine;
};

TEST_F(JsonManagerTest, ChoosesTheTableByTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* quit;
  };
  // Only "ko" selects Korean; other codes, and an empty one, end up with English.
  for (const Case& c : {Case{"ko", "게임을 종료하시겠습니까?"}, Case{"en", "Quit the game?"},
                        Case{"ja", "Quit the game?"}, Case{"", "Quit the game?"}}) {
    // The table is chosen once per run, so each case needs an engine of its own.
    eng::testing::TestEngine run;
    run.addScene(1, "Main",
                 [](eng::World& w) { w.createObject("JsonManager").addComponent<JsonManager>(); });
    run.world().device().language = c.language;
    run.loadSceneNow(1);
    ASSERT_NE(JsonManager::instance(), nullptr);
    EXPECT_EQ(testutil::live(JsonManager::instance()).GetLanguageText("QUIT"), c.quit)
        << c.language;
  }
}

TEST_F(JsonManagerTest, FillsPatternsWithNumbersAndNames) {
  enterMain("en");
  JsonManager& texts = testutil::live(JsonManager::instance());
  EXPECT_EQ(texts.GetLanguageText("TOWER_NAME_{0}", 2), "Tower of Storms");
  EXPECT_EQ(texts.GetLanguageText("TALENT_{0}", "BERSERK"), "Berserk");
  // The argument fills the placeholder in the key only; the {0} inside the text found is left for
  // the caller to fill.
  EXPECT_EQ(texts.GetLanguageText("TALENT_{0}_DISCRIPTION", "REVIBE"),
            "{0}% chance to revive when you die");
  EXPECT_EQ(texts.GetLanguageText(core::lang::DataKey{"LEGENDARY"}), "Legendary");
}

TEST_F(JsonManagerTest, AMissingKeyGivesItselfBackAndIsLoggedOnce) {
  enterMain("en");
  JsonManager& texts = testutil::live(JsonManager::instance());
  EXPECT_EQ(texts.GetLanguageText(core::lang::DataKey{"SWORD_NAME_NOPE_T9"}), "SWORD_NAME_NOPE_T9");
  EXPECT_EQ(texts.GetLanguageText(core::lang::DataKey{"SWORD_NAME_NOPE_T9"}), "SWORD_NAME_NOPE_T9");
  // For a pattern, the filled-in key comes back, not the pattern itself.
  EXPECT_EQ(texts.GetLanguageText("TOWER_NAME_{0}", 7), "TOWER_NAME_7");
  // Two lookups of the same missing key leave a single log line.
  EXPECT_EQ(engine.logs().count("\"SWORD_NAME_NOPE_T9\" is missing"), 1);
  EXPECT_EQ(engine.logs().count("\"TOWER_NAME_7\" is missing"), 1);
}

TEST_F(JsonManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsTable) {
  enterMain("ko");
  JsonManager* first = JsonManager::instance();
  ASSERT_NE(first, nullptr);
  engine.step();

  // The language is chosen once per run: a change takes effect only at the next start.
  enterMain("en");
  // The scene just loaded has made a second manager; a frame runs before the survivors are
  // counted.
  engine.step();
  EXPECT_EQ(JsonManager::instance(), first);
  EXPECT_EQ(engine.world().findComponents<JsonManager>(true).size(), 1u);
  // Still Korean, although the device language is now "en".
  EXPECT_EQ(first->GetLanguageText("WIN"), "승리");
  EXPECT_EQ(first->dic_Data.size(), 1u);
}

TEST_F(JsonManagerTest, TheInstanceGoesWithItsObject) {
  enterMain("en");
  ASSERT_NE(JsonManager::instance(), nullptr);
  engine.world().destroy(testutil::live(JsonManager::instance()).gameObject());
  engine.world().flush();
  // The static pointer must be cleared along with the object, or later callers would use a
  // destroyed manager.
  EXPECT_EQ(JsonManager::instance(), nullptr);
}

// Gives each test an empty resource folder to write its own language tables into. The resource
// root is shared by the whole process, so the old one is saved first and put back at the end.
class BrokenTables : public ::testing::Test {
 protected:
  BrokenTables() : saved_(eng::resources::root()) {
    // The test's name is part of the path, which keeps the tests of this fixture out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("ft_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "lang");
    eng::resources::setRoot(dir_);
  }
  ~BrokenTables() override {
    // Restored before the folder is deleted, so the root does not point at a missing directory.
    eng::resources::setRoot(saved_);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before an
    // engine reads it.
    std::ofstream(dir_ / "lang" / (name + ".json")) << text;
  }
  std::filesystem::path saved_;
  std::filesystem::path dir_;
};

TEST_F(BrokenTables, AnUnusableTableLeavesLookupsGivingTheKey) {
  struct Case {
    const char* content;  // nullptr: no file at all
    const char* logged;
  };
  const Case cases[] = {
      {nullptr, "could not be loaded"},
      {"[{\"QUIT\": ", "could not be loaded"},
      {"{\"QUIT\": \"Quit?\"}", "not an array starting with an object"},
      {"[]", "not an array starting with an object"},
      {"[[\"QUIT\"]]", "not an array starting with an object"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's file, so that a null content really means no file; removing one
    // that does not exist is not an error.
    std::filesystem::remove(dir_ / "lang" / "Language_EN.json");
    if (c.content) write("Language_EN", c.content);
    eng::testing::TestEngine run;
    run.addScene(1, "Main",
                 [](eng::World& w) { w.createObject("JsonManager").addComponent<JsonManager>(); });
    run.loadSceneNow(1);
    // Each bad table must log an error, yet the manager still exists and answers with the key.
    EXPECT_TRUE(run.logs().contains(c.logged, eng::LogLevel::Error)) << c.logged;
    EXPECT_EQ(testutil::live(JsonManager::instance()).GetLanguageText("QUIT"), "QUIT");
  }
}

TEST_F(BrokenTables, ATextThatIsNotAStringCountsAsMissing) {
  // Only the first object of the array is the table. QUIT holds a number and counts as missing,
  // while WIN in the same object still works.
  write("Language_EN", "// comments are allowed\n[{\"QUIT\": 3, \"WIN\": \"Victory\"}, {}]");
  eng::testing::TestEngine run;
  run.addScene(1, "Main",
               [](eng::World& w) { w.createObject("JsonManager").addComponent<JsonManager>(); });
  run.loadSceneNow(1);
  EXPECT_EQ(testutil::live(JsonManager::instance()).GetLanguageText("QUIT"), "QUIT");
  EXPECT_EQ(testutil::live(JsonManager::instance()).GetLanguageText("WIN"), "Victory");
}

}  // namespace
