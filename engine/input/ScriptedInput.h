#pragma once
// Timed inputs for tests and the headless runner. A script file has one action a line:
//   <seconds> tap <x> <y>        press and, one frame later, release at a screen point
//   <seconds> press <x> <y>      <seconds> move <x> <y>      <seconds> release
//   <seconds> tap-object <name>  tap the centre of a UI object (name or "a/b" path)
//   <seconds> back               <seconds> key <Name>         <seconds> text <utf-8...>
// Seconds count real time from the start; points are screen pixels from the bottom-left.
// Blank lines and lines starting with '#' are ignored. Times and points are finite numbers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace eng {

class ScriptedInput final : public InputSource {
 public:
  static constexpr int kPointer = 0;  // scripted touches use this pointer id

  // Finds the screen point of an object by name (the UI sets this).
  using Locator = std::function<std::optional<Vec2>(World&, std::string_view)>;
  void setLocator(Locator l) { locate_ = std::move(l); }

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

  static std::optional<Key> keyByName(std::string_view name);

 private:
  enum class Kind { Tap, Press, Move, Release, TapObject, Back, Key, Text };
  struct Action {
    double at = -1;
    Kind kind = Kind::Tap;
    Vec2 point;
    std::string text;
    Key key = Key::Escape;
  };
  void add(Action a);
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  bool releasePending_ = false;  // a tap's release waits for the next frame
  bool keyReleasePending_ = false;
  Key pendingKey_ = Key::Escape;
  Locator locate_;
};

}  // namespace eng
