// Command lines that once ran for ever or grew without limit are refused at once (exit 2).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "quorvex/helpers/ChildProcess.h"

namespace {

TEST(CommandLine, HostileValuesAreRefusedAtOnce) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-cmdline-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string game = fttest::siblingProgram("fivetowers").string();
  const std::string cases[] = {
      "--frames 9223372036854775808",  // cast to a negative count, it never stopped
      "--script /dev/zero",            // read whole, it grew memory without end
      "--script " + dir.string(),      // a folder
      "--screenshot ''",
  };
  for (const std::string& args : cases) {
    const auto start = std::chrono::steady_clock::now();
    const std::string command = "timeout 20 " + game + " --headless --data-dir " +
                                (dir / "player").string() + " " + args + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    EXPECT_LT(took, std::chrono::seconds(10)) << args << ": refused, but not at once";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
