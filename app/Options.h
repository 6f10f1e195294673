#pragma once
// Command-line options of fivetowers.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::uint64_t> frames;  // stop after this many frames
  std::optional<std::uint64_t> seed;    // default: from the clock
  std::filesystem::path dataDir;        // empty: the XDG default
  std::optional<std::string> lang;      // "ko" or "en"
  eng::LogLevel logLevel = eng::LogLevel::Info;
  std::optional<std::string> window;  // "WxH"
  std::string screenshot;             // PNG of the last frame (or of frame --frames)
  std::string script;                 // timed inputs
  bool help = false;
  // A play driver climbs from the start floor, as a simple player would (tests, benchmarks).
  bool autoplay = false;
  int startFloor = 0;   // absolute floor number (tower x 111 + floor) where the climb starts
  std::string loadout;  // with autoplay: the equipment set of data/dev/loadouts.json
  // With autoplay: a PvP match through the lobby's play button instead of a climb.
  bool pvp = false;
  std::optional<int> pvpScore;  // the stored rating the match starts from
  bool offline = false;         // the device has no internet connection
  std::string backupUrl;        // base address of the save-backup service; empty: the settings'
  std::string demo;             // a development demo ("skills": every weapon skill cast in turn)
};

struct ParsedOptions {
  Options options;
  std::string error;  // non-empty: bad command line (exit code 2)
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace app
