/*
 * Turns the argument list into Options, or into one error text. parseOptions walks the arguments
 * once from left to right, checks each value as it reads it and returns at the first bad one.
 * Rules between options wait until the walk is over, so their order on the command line does not
 * matter. After an error the options may be half filled, so callers must look at the error first.
 * When an option that takes a value is repeated, the last one counts.
 */
#include "app/Options.h"

#include "app/SkillDemo.h"

#include <charconv>
#include <limits>
#include <string>

#include "core/FloorPosition.h"
#include "core/GameManager.h"
#include "engine/http/Url.h"
#include "engine/platform/WindowOptions.h"

namespace app {
namespace {

// Floors are numbered through all towers from 0, so the highest valid number is one less than this
// product. At 111 floors a tower, floor 4 of tower 1 is 115.
constexpr std::uint64_t kFloorCount =
    core::GameManager::kTowerCount * core::FloorPosition::kFloorsPerTower;
constexpr std::uint64_t kMaxPvPScore = 100000;
constexpr std::uint64_t kMaxFrames =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Accepts plain decimal digits and nothing else. "12x" fails because the parser stops before the
// end of the text, and 18446744073709551616 fails because it does not fit in 64 bits. out may
// already hold a number when the answer is false ("12x" leaves 12), so use it only after true.
bool parseCount(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

const char* usageText() {
  return "Usage: fivetowers [options]\n"
         "  --headless          no window and no sound; fixed 1/60 s frames as fast as possible\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed of the game's random source\n"
         "  --data-dir DIR      where the player's data lives (default ~/.local/share/fivetowers)\n"
         "  --lang ko|en        language of the texts (default: the system's)\n"
         "  --log-level LEVEL   debug, info, warning, error or off (default info)\n"
         "  --window WxH        window size in pixels (default 720x1280)\n"
         "  --screenshot PATH   write a PNG of the last frame (with --frames: of frame N)\n"
         "  --script FILE       play the timed inputs of FILE\n"
         "  --autoplay          a play driver climbs a tower (for tests and benchmarks)\n"
         "  --start-floor N     with --autoplay: the absolute floor to start on (default 0)\n"
         "  --loadout NAME      with --autoplay: fight with an equipment set of data/dev/loadouts\n"
         "  --pvp               with --autoplay: a PvP match from the lobby instead of a climb\n"
         "  --pvp-score N       with --pvp: the PvP rating to start from (0 to 100000)\n"
         "  --offline           the device has no internet connection\n"
         "  --backup-url URL    base address of the save-backup service (https, or http to\n"
         "                      this machine; default from data/settings/backup.json)\n"
         "  --demo skills       the hero casts every weapon skill with each bubble count\n"
         "  --help              this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  bool startFloorGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i on to it, so the loop does not read it again as an
    // option. It takes whatever comes next, even another option: "--lang --pvp" yields the value
    // "--pvp", which the language check then refuses.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error along
      // with the help flag.
      o.help = true;
    } else if (a == "--frames") {
      std::uint64_t n = 0;
      if (!value(v)) return r;
      // The frame loop counts in a signed 64-bit number: larger counts would turn negative.
      if (!parseCount(v, n) || n == 0 || n > kMaxFrames) {
        r.error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                  ", not \"" + v + "\"";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return r;
      if (!parseCount(v, n)) {
        r.error = "--seed needs a whole number, not \"" + v + "\"";
        return r;
      }
      o.seed = n;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--data-dir needs a folder";
        return r;
      }
      o.dataDir = v;
    } else if (a == "--lang") {
      if (!value(v)) return r;
      if (v != "ko" && v != "en") {
        r.error = "--lang takes ko or en, not \"" + v + "\"";
        return r;
      }
      o.lang = v;
    } else if (a == "--log-level") {
      if (!value(v)) return r;
      // The level is written straight into the options; the other checked values go through a
      // local first.
      if (!eng::log::parseLevel(v, o.logLevel)) {
        r.error = "--log-level takes debug, info, warning, error or off, not \"" + v + "\"";
        return r;
      }
    } else if (a == "--window") {
      if (!value(v)) return r;
      int w = 0, h = 0;
      // The parsed width and height serve only as the check; the option keeps the text, so whoever
      // opens the window has to parse it again.
      if (!eng::platform::parseWindowSize(v, w, h)) {
        r.error = "--window takes a size such as 720x1280, not \"" + v + "\"";
        return r;
      }
      o.window = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot needs a file name";
        return r;
      }
      o.screenshot = v;
    } else if (a == "--script") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--script needs a file name";
        return r;
      }
      o.script = v;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--start-floor") {
      std::uint64_t n = 0;
      if (!value(v)) return r;
      if (!parseCount(v, n) || n >= kFloorCount) {
        r.error = "--start-floor needs a floor from 0 to " + std::to_string(kFloorCount - 1) +
                  ", not \"" + v + "\"";
        return r;
      }
      // The bound checked above is what lets the 64-bit number go into an int.
      o.startFloor = static_cast<int>(n);
      // Floor 0 is also the default, so the number alone cannot tell whether the option was given.
      startFloorGiven = true;
    } else if (a == "--loadout") {
      if (!value(v)) return r;
      // Stored without a check: loadoutFromOptions looks the name up and also reports a missing
      // --autoplay.
      o.loadout = v;
    } else if (a == "--pvp") {
      o.pvp = true;
    } else if (a == "--pvp-score") {
      std::uint64_t n = 0;
      if (!value(v)) return r;
      if (!parseCount(v, n) || n > kMaxPvPScore) {
        r.error = "--pvp-score needs a rating from 0 to " + std::to_string(kMaxPvPScore) +
                  ", not \"" + v + "\"";
        return r;
      }
      o.pvpScore = static_cast<int>(n);
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--backup-url") {
      if (!value(v)) return r;
      std::string why;
      // The check supplies the reason for a refusal, which becomes part of the message.
      if (!eng::http::isAllowedUrl(v, &why)) {
        r.error = "--backup-url \"" + v + "\" is refused: " + why;
        return r;
      }
      o.backupUrl = v;
    } else if (a == "--demo") {
      if (!value(v)) return r;
      if (!isDemoName(v)) {
        r.error = "unknown demo \"" + v + "\"; the demos are: " + demoNames();
        return r;
      }
      o.demo = v;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  // These checks do not return, so when several fail the last one's text is reported:
  // "--start-floor 3 --pvp" without --autoplay complains about --pvp.
  if (startFloorGiven && !o.autoplay) r.error = "--start-floor goes with --autoplay";
  if (o.pvp && !o.autoplay) r.error = "--pvp goes with --autoplay";
  // Tests whether a rating was given, not its value, so "--pvp-score 0" needs --pvp too.
  if (o.pvpScore && !o.pvp) r.error = "--pvp-score goes with --pvp";
  if (!o.demo.empty() && o.autoplay) r.error = "--demo and --autoplay do not go together";
  return r;
}

}  // namespace app
