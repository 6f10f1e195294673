// Closing the game's window (the quit event, which SDL also makes of SIGTERM) ends the process
// cleanly, with the player's store written.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/SqlitePrefStore.h"
#include "helpers/WindowTest.h"
#include "quorvex/helpers/ChildProcess.h"
#include "testutil/ConsentPassed.h"

// Starts the game as a child process, waits until its log shows it has reached the lobby, sends
// SIGTERM and checks how it ended and what it left on disk. The child's output goes to files,
// which the test polls while the game runs and quotes when a check fails. The store is opened only
// after the child has been reaped, so it shows what the game itself saved.
extern char** environ;

namespace {

// Gives an empty string when the file cannot be opened, so polling simply goes on.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WindowClose : public wintest::WindowTest {};

TEST_F(WindowClose, ClosingTheWindowEndsTheGameCleanlyWithTheStoreWritten) {
  const auto data = folder() / "data";
  const auto out = folder() / "stdout.txt", err = folder() / "stderr.txt";
  std::vector<std::string> args{fttest::siblingProgram("fivetowers").string(), "--data-dir",
                                data.string(), "--seed", "1", "--log-level", "info",
                                // A fresh folder meets the consent popup first.
                                "--script", testutil::consentAgreeScript().string()};
  // These pointers reach into the strings of args, which must stay unchanged until the spawn; the
  // list ends with the null that posix_spawn needs.
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // The child inherits this process's environment, and with it the display to open its window on.
  // A failure comes back as a non-zero return value.
  ASSERT_EQ(::posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  // In "Main" the game has signed in to its games service: the window is open and the
  // opening is marked as seen.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Running out of time only ends this wait; the checks after the exit still decide the test.
  while (readFile(err).find("Social login") == std::string::npos &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, SIGTERM);
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // WNOHANG makes waitpid return 0 while the child runs, which lets the loop keep its own time
  // limit.
  while (::waitpid(pid, &status, WNOHANG) != pid) {
    // SIGKILL cannot be caught, so the blocking wait that follows is sure to reap the child before
    // the test fails.
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "the game did not end within 30 s of the quit event";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A SIGTERM left to its default action would end the child by signal 15 and fail here; a normal
  // exit shows that the game handled it.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the quit event, not killed by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                 << readFile(err);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(readFile(out).find("scene 1 \"Main\""), std::string::npos) << readFile(out);

  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
  EXPECT_TRUE(store->getBool("Opening"));
}

}  // namespace
