#pragma once
// Runs the built fivetowers to its end, bounded in time, with its stdout kept.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "quorvex/helpers/ChildProcess.h"

namespace wintest {

struct GameRun {
  int exitCode = -1;
  std::string out;
};

// `args` is passed to the shell as written (the tests use plain words and paths).
inline GameRun runGame(const std::string& args, const std::filesystem::path& folder,
                       const std::string& environment = "") {
  const std::filesystem::path out = folder / "stdout.txt";
  const std::string command = environment + " timeout 120 " +
                              fttest::siblingProgram("fivetowers").string() + " " + args + " > " +
                              out.string() + " 2> " + (folder / "stderr.txt").string();
  const int status = std::system(command.c_str());
  GameRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  run.out = text.str();
  return run;
}

}  // namespace wintest
