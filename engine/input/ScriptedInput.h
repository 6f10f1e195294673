#pragma once
// Timed inputs and checks for tests and scripted runs. A script file has one action a line:
//   <seconds> tap <x> <y>          press and, one frame later, release at a screen point
//   <seconds> press <x> <y>        <seconds> move <x> <y>        <seconds> release
//   <seconds> tap-object <name>    tap the centre of an object (name or "a/b" path): a UI
//                                  object, else a world object with a collider, through the
//                                  camera that draws it
//   <seconds> press-object <name>  press there and hold until `release`
//   <seconds> back                 <seconds> key <Name>          <seconds> text <utf-8...>
//   <seconds> wait-for <name> [S]  wait until the object is active; later times count from
//                                  that moment; fails after S seconds (10 by default)
//   <seconds> expect <name> active|inactive|interactable|locked
//   <seconds> expect <name> text "..."
//   <seconds> expect pref <key> <value>   the stored entry, compared in its own kind
//   <seconds> screenshot <path>    a PNG of the next drawn frame
// Seconds count real time from the start (or from the end of the last wait-for); points are
// screen pixels from the bottom-left. Words may be put in double quotes (\" and \\ inside).
// Blank lines and lines starting with '#' are ignored. Times and points are finite numbers.
//
// A wait that times out, an expect that fails, a tap or press on an object that is not there
// and a screenshot that is not written count as failed; a timed-out wait also skips the rest
// of the script. Checks only read: nothing of the game or the store changes by them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptAction.h"

namespace eng {

class ScriptedInput final : public InputSource {
 public:
  static constexpr int kPointer = 0;  // scripted touches use this pointer id

  // Finds the screen point of an object by name (the window sets this).
  using Locator = std::function<std::optional<Vec2>(World&, std::string_view)>;
  void setLocator(Locator l) { locate_ = std::move(l); }

  // What a check sees of an object; nullopt when there is no such object.
  struct ObjectState {
    bool active = false;
    bool interactable = false;
    bool locked = false;
    std::optional<std::string> text;  // of its label, when it has one
  };
  using Inspector = std::function<std::optional<ObjectState>(World&, std::string_view)>;
  void setInspector(Inspector i) { inspect_ = std::move(i); }

  // Asks for a PNG of the next drawn frame; the window reports the outcome with
  // screenshotWritten.
  using Screenshotter = std::function<void(const std::string& path)>;
  void setScreenshotter(Screenshotter s) { shoot_ = std::move(s); }
  // The path of the screenshot asked for in this frame (empty when none), and whether it was
  // written.
  const std::string& requestedScreenshot() const { return shotPath_; }
  void screenshotWritten(bool written);

  // Actions at `at` seconds of real time; `at` < 0 means as soon as possible (the next poll).
  void tap(Vec2 p, double at = -1);
  void press(Vec2 p, double at = -1);
  void move(Vec2 p, double at = -1);
  void release(double at = -1);
  void tapObject(std::string name, double at = -1);
  void back(double at = -1);
  void key(Key k, double at = -1);
  void text(std::string utf8, double at = -1);

  // A script file larger than this is refused (a device or a runaway file never ends).
  static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

  // Parses a script; false with `error` naming the first bad line (nothing is queued then).
  bool parse(std::string_view script, std::string& error);
  bool loadFile(const std::string& path, std::string& error);
  bool finished() const { return next_ >= actions_.size() && !releasePending_; }
  std::size_t pending() const { return actions_.size() - next_; }

  void poll(Input& input, World& world) override;

  // The run is over: a script not played to its end counts one failure.
  void endRun();
  int passed() const { return passed_; }
  int failed() const { return failed_; }
  // "script: N passed, N failed"
  std::string summary() const;

  static std::optional<Key> keyByName(std::string_view name);

 private:
  using Action = ScriptAction;
  using Kind = ScriptAction::Kind;
  void add(Action a);
  // Runs one action that is due; false when the rest waits for the next frame.
  bool perform(const Action& a, Input& input, World& world);
  bool check(const Action& a, World& world, std::string& why) const;
  void pass();
  void fail(const Action& a, std::string_view why);

  std::vector<Action> actions_;
  std::size_t next_ = 0;
  double segmentStart_ = 0;  // script time the times of the due actions count from
  // The script's clock: real seconds, a stalled frame counting only as much as the game counts
  // it (the longest game frame), so a slow machine shifts the script and the game alike.
  std::optional<double> clock_;
  std::uint64_t clockFrame_ = 0;
  std::optional<double> waitSince_;  // when the due wait-for began
  bool releasePending_ = false;      // a tap's release waits for the next frame
  bool keyReleasePending_ = false;
  Key pendingKey_ = Key::Escape;
  int shotLine_ = -1;  // the script line of the screenshot asked for this frame
  std::string shotPath_;
  int passed_ = 0, failed_ = 0;
  bool ended_ = false;
  Locator locate_;
  Inspector inspect_;
  Screenshotter shoot_;
};

}  // namespace eng
