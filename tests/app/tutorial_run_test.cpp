// The tutorials played by scripts in the headless game on one fresh folder: the first through
// its seven messages to its mark, then the second's gift, left before a box is opened, which
// keeps the boxes and never comes again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "window/helpers/GameProgram.h"

namespace {

std::filesystem::path script(const char* name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" / name;
}

// The keys of the "tutorial: KEY" lines of the run's log, in order.
std::vector<std::string> messages(const std::filesystem::path& folder) {
  std::ifstream in(folder / "stderr.txt");
  std::vector<std::string> out;
  const std::string mark = "tutorial: ";
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find(mark + "TUTORIAL"); at != std::string::npos)
      out.push_back(line.substr(at + mark.size()));
  return out;
}

TEST(TutorialRun, TheFirstIsPlayedThenTheSecondsGiftIsKept) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-tutorial-" + std::to_string(::getpid()));
  const std::filesystem::path data = dir / "data";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  const auto first =
      wintest::runGame("--headless --seed 1 --frames 3000 --data-dir " + data.string() +
                           " --script " + script("tutorial1.txt").string(),
                       dir);
  EXPECT_EQ(first.exitCode, 0) << first.out;
  EXPECT_NE(first.out.find(", 0 failed"), std::string::npos) << first.out;
  EXPECT_EQ(messages(dir),
            (std::vector<std::string>{"TUTORIAL1_0", "TUTORIAL1_1", "TUTORIAL1_2", "TUTORIAL1_3",
                                      "TUTORIAL1_4", "TUTORIAL1_5", "TUTORIAL1_6"}));

  const auto second =
      wintest::runGame("--headless --seed 1 --frames 600 --data-dir " + data.string() +
                           " --script " + script("tutorial2.txt").string(),
                       dir);
  EXPECT_EQ(second.exitCode, 0) << second.out;
  EXPECT_NE(second.out.find(", 0 failed"), std::string::npos) << second.out;
  EXPECT_EQ(messages(dir), std::vector<std::string>{"TUTORIAL2_0"});
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    const core::Prefs prefs(*store);
    EXPECT_EQ(prefs.get(core::keys::Chest).rfind("10000000|-2|", 0), 0u)
        << prefs.get(core::keys::Chest);
    EXPECT_TRUE(prefs.get(core::keys::Tutorial1));
    EXPECT_TRUE(prefs.get(core::keys::Tutorial2));
  }

  // The next start shows no tutorial and gives no second gift.
  const auto third =
      wintest::runGame("--headless --seed 1 --frames 300 --data-dir " + data.string(), dir);
  EXPECT_EQ(third.exitCode, 0) << third.out;
  EXPECT_TRUE(messages(dir).empty());
  {
    std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
    EXPECT_EQ(core::Prefs(*store).get(core::keys::Chest), "10000000|-2|");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
