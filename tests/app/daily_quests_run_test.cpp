// The daily quests across runs of the game itself: a fresh player draws them, a second run of
// the same day keeps them, and a run two days later draws new ones with every counter at 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ListCodec.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "testutil/ConsentPassed.h"
#include "window/helpers/GameProgram.h"

namespace {

// The rest of the run's "Daily quests <what>: " line ("7/1, 14/40, 30/1 (counters 0, 0, 0)"),
// or "" when it has none.
std::string questsLogged(const std::filesystem::path& folder, const std::string& what) {
  std::ifstream in(folder / "stderr.txt");
  const std::string prefix = "Daily quests " + what + ": ";
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find(prefix); at != std::string::npos)
      return line.substr(at + prefix.size());
  return "";
}

// The quests of a logged line, without its counters.
std::string questsOf(const std::string& logged) {
  return logged.substr(0, logged.find(" (counters"));
}

TEST(DailyQuestRuns, DrawnKeptThenRedrawnTwoDaysLater) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-quests-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string args = "--headless --frames 120 --seed 1 --data-dir " + dir.string();
  // A fresh folder meets the consent popup before "Main": the first run agrees to it.
  const std::string firstArgs = "--headless --frames 300 --seed 1 --data-dir " + dir.string() +
                                " --script " + testutil::consentAgreeScript().string();

  ASSERT_EQ(wintest::runGame(firstArgs, dir).exitCode, 0);
  const std::string first = questsLogged(dir, "drawn");
  ASSERT_FALSE(first.empty()) << "no \"Daily quests drawn:\" line";
  EXPECT_NE(first.find("(counters 0, 0, 0)"), std::string::npos) << first;

  ASSERT_EQ(wintest::runGame(args, dir).exitCode, 0);
  const std::string second = questsLogged(dir, "kept");
  EXPECT_EQ(questsOf(second), questsOf(first));
  EXPECT_FALSE(second.empty());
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
  EXPECT_NE(third.find("(counters 0, 0, 0)"), std::string::npos) << third;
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
