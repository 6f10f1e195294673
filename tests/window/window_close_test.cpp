// Closing the game's window (the quit event, which SDL also makes of SIGTERM) ends the process
// cleanly, with the player's store written.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/prefs/SqlitePrefStore.h"
#include "helpers/WindowTest.h"
#include "quorvex/helpers/ChildProcess.h"

namespace {

class WindowClose : public wintest::WindowTest {};

TEST_F(WindowClose, ClosingTheWindowEndsTheGameCleanlyWithTheStoreWritten) {
  const auto data = folder() / "data";
  fttest::ChildProcess game(fttest::siblingProgram("fivetowers"),
                            {"--data-dir", data.string(), "--seed", "1"});
  ASSERT_TRUE(game.started());
  // The game boots into "Main", which marks the opening as seen.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const int status = game.stop();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the quit event, not killed";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto summary = game.readLine(std::chrono::seconds(2));
  ASSERT_TRUE(summary);
  EXPECT_NE(summary->find("scene 1 \"Main\""), std::string::npos) << *summary;

  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
  EXPECT_TRUE(store->getBool("Opening"));
}

}  // namespace
