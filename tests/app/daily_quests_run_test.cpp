// The daily quests across runs of the game itself: a fresh player draws them, a second run of
// the same day keeps them, and a run two days later draws new ones with every counter at 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "core/ListCodec.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "window/helpers/GameProgram.h"

namespace {

// The quests part of the run's "Daily quests <what>: ..." line, or "" when it has none.
std::string questsLogged(const std::filesystem::path& folder, const std::string& what) {
  std::ifstream in(folder / "stderr.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  const std::string all = text.str();
  const std::regex line("Daily quests " + what + ": ([0-9/, ]+) \\(counters ([0-9, ]+)\\)");
  return std::regex_search(all, m, line) ? m[1].str() + " | " + m[2].str() : "";
}

TEST(DailyQuestRuns, DrawnKeptThenRedrawnTwoDaysLater) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-quests-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string args = "--headless --frames 120 --seed 1 --data-dir " + dir.string();

  ASSERT_EQ(wintest::runGame(args, dir).exitCode, 0);
  const std::string first = questsLogged(dir, "drawn");
  ASSERT_FALSE(first.empty()) << "no \"Daily quests drawn:\" line";
  EXPECT_NE(first.find(" | 0, 0, 0"), std::string::npos) << first;

  ASSERT_EQ(wintest::runGame(args, dir).exitCode, 0);
  const std::string second = questsLogged(dir, "kept");
  EXPECT_EQ(second.substr(0, second.find(" | ")), first.substr(0, first.find(" | ")));
  EXPECT_EQ(questsLogged(dir, "drawn"), "");

  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    const core::Prefs prefs(*store);
    const eng::DateTime day = prefs.get(core::keys::QuestResetTime);
    ASSERT_FALSE(day.isMin());
    prefs.setDay(core::keys::QuestResetTime, day.addDays(-2));
    // Deeds of the earlier day, which the new draw must not carry over.
    std::optional<core::lists::QuestText> text =
        core::lists::decodeQuestText(prefs.get(core::keys::QuestData));
    ASSERT_TRUE(text);
    for (int& counter : text->counters)
      counter = 7;
    prefs.set(core::keys::QuestData, core::lists::encodeQuestText(*text));
  }
  ASSERT_EQ(wintest::runGame(args, dir).exitCode, 0);
  const std::string third = questsLogged(dir, "drawn");
  ASSERT_FALSE(third.empty()) << "no \"Daily quests drawn:\" line";
  EXPECT_NE(third.find(" | 0, 0, 0"), std::string::npos) << third;
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(dir / "prefs.db");
    const auto text = core::lists::decodeQuestText(core::Prefs(*store).get(core::keys::QuestData));
    ASSERT_TRUE(text);
    for (int counter : text->counters)
      EXPECT_EQ(counter, 0) << "a counter of the earlier day survived";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
