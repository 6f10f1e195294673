// The PvP run of the play driver: one match from the lobby's play button, reported in one line
// that a second run with the same seed repeats; offline nothing starts and nothing is paid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Reachability.h"
#include "quorvex/helpers/ChildProcess.h"

namespace {

// The "pvp:" line of a run.
std::string pvpLine(const std::string& args) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-pvp-" + std::to_string(::getpid()));
  const std::string command = "timeout 120 " + fttest::siblingProgram("fivetowers").string() +
                              " --headless --autoplay --pvp --data-dir " +
                              (dir / "player").string() + " " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string line, out;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
    out += buffer.data();
  std::filesystem::remove_all(dir);
  const std::size_t at = out.find("pvp: ");
  if (at == std::string::npos) return out;
  return out.substr(at, out.find('\n', at) - at);
}

TEST(PvPRun, OneMatchIsPlayedAndScoredTheSameOnEveryRun) {
  if (!eng::NetworkReachability().InternetReachable())
    GTEST_SKIP() << "this machine has no network interface up: a match cannot start";
  const std::string first = pvpLine("--seed 1 --frames 6000");
  EXPECT_EQ(first.rfind("pvp: winner=", 0), 0u) << first;
  EXPECT_EQ(first.find("winner=none"), std::string::npos) << first;
  EXPECT_EQ(first, pvpLine("--seed 1 --frames 6000"));
}

TEST(PvPRun, OfflineNothingStartsAndNothingIsPaid) {
  EXPECT_EQ(pvpLine("--seed 1 --frames 1200 --offline --pvp-score 700"),
            "pvp: no match started, score=700->700 gold=0 frames=1200");
}

}  // namespace
