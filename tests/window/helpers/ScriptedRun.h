#pragma once
// Plays an input script in the game's real 720x1280 window (not headless) and keeps the
// script's summary line ("script: N passed, N failed").

#include <filesystem>
#include <sstream>
#include <string>

#include "window/helpers/GameProgram.h"

namespace wintest {

struct ScriptedRun {
  int exitCode = -1;
  std::string summary;  // empty when the run printed none
  std::string out;
};

// `extraArgs` are further options, as plain words.
inline ScriptedRun runScriptInWindow(const std::filesystem::path& script, int frames,
                                     const std::filesystem::path& folder,
                                     const std::string& extraArgs = "") {
  const GameRun run =
      runGame("--seed 1 --window 720x1280 --frames " + std::to_string(frames) + " --data-dir " +
                  (folder / "data").string() + " --script " + script.string() + " " + extraArgs,
              folder);
  ScriptedRun r;
  r.exitCode = run.exitCode;
  r.out = run.out;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("script: ", 0) == 0) r.summary = line;
  return r;
}

}  // namespace wintest
