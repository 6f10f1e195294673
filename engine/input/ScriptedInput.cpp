/*
 * Plays a timed list of actions into Input and counts passed and failed checks. The adding
 * functions and parse fill actions_; poll walks it with next_ and runs what is due by its own
 * clock. A wait-for splits the list into segments: times after it count from the moment it passed.
 * perform returns false when the frame must end there, because a tap or key is released by the
 * next poll. A screenshot is counted only when screenshotWritten reports its outcome.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptParser.h"
#include "engine/prefs/PrefStore.h"

namespace eng {
namespace {

// Slack for rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1.0, yet
// an action at 1.0 is due then.
constexpr double kEpsilon = 1e-9;

std::string where(const ScriptAction& a) {
  return a.line > 0 ? fmt::format("script: line {}: ", a.line) : std::string("script: ");
}

// The stored entry against the script's value, in the entry's kind.
bool prefMatches(PrefStore& store, const std::string& key, const std::string& value,
                 std::string& why) {
  const auto kind = store.kindOf(key);
  if (!kind) {
    why = "no entry " + key;
    return false;
  }
  switch (*kind) {
    case PrefKind::Int: {
      int want = 0;
      const auto r = std::from_chars(value.data(), value.data() + value.size(), want);
      const int got = store.getInt(key);
      // A value that does not parse leaves want at 0, so comparing numbers alone would let "abc"
      // match a stored 0.
      if (r.ec == std::errc{} && r.ptr == value.data() + value.size() && got == want) return true;
      why = fmt::format("{} is {}", key, got);
      return false;
    }
    case PrefKind::Bool: {
      const bool got = store.getBool(key);
      // The first half alone would read any unknown word as false: with got false, "maybe" passes
      // it and is stopped by the second half.
      if ((value == "true" || value == "1") == got && (got || value == "false" || value == "0"))
        return true;
      why = fmt::format("{} is {}", key, got);
      return false;
    }
    case PrefKind::String: {
      const std::string got = store.getString(key);
      if (got == value) return true;
      why = fmt::format("{} is \"{}\"", key, got);
      return false;
    }
  }
  return false;
}

std::string_view stateName(ScriptState s) {
  switch (s) {
    case ScriptState::Active:
      return "active";
    case ScriptState::Inactive:
      return "inactive";
    case ScriptState::Interactable:
      return "interactable";
    case ScriptState::Locked:
      return "locked";
    case ScriptState::Text:
      return "text";
  }
  return "?";
}

}  // namespace

std::optional<Key> ScriptedInput::keyByName(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"Escape", Key::Escape}, {"Back", Key::Back},
      {"Return", Key::Return}, {"Backspace", Key::Backspace},
      {"Delete", Key::Delete}, {"Tab", Key::Tab},
      {"Space", Key::Space},   {"Left", Key::Left},
      {"Right", Key::Right},   {"Up", Key::Up},
      {"Down", Key::Down}};
  for (const auto& [n, k] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

void ScriptedInput::add(Action a) {
  // Kept in time order after the last wait-for; equal times keep the order they were given.
  auto from = actions_.begin() + static_cast<std::ptrdiff_t>(next_);
  // The search stops at next_, so nothing is inserted among actions already played, which would
  // shift next_ onto one of them.
  for (auto it = actions_.end(); it != from; --it)
    if ((it - 1)->kind == Kind::WaitFor) {
      from = it;
      break;
    }
  // upper_bound lands behind equal times: adding 1 to the times 0, 1, 2 inserts just before the 2.
  const auto pos = std::upper_bound(from, actions_.end(), a.at,
                                    [](double t, const Action& b) { return t < b.at; });
  actions_.insert(pos, std::move(a));
}

namespace {

// line stays 0, so messages about actions added by code carry no line number.
ScriptAction action(ScriptAction::Kind kind, double at) {
  ScriptAction a;
  a.kind = kind;
  a.at = at;
  return a;
}

}  // namespace

void ScriptedInput::tap(Vec2 p, double at) {
  Action a = action(Kind::Tap, at);
  a.point = p;
  add(std::move(a));
}
void ScriptedInput::press(Vec2 p, double at) {
  Action a = action(Kind::Press, at);
  a.point = p;
  add(std::move(a));
}
void ScriptedInput::move(Vec2 p, double at) {
  Action a = action(Kind::Move, at);
  a.point = p;
  add(std::move(a));
}
void ScriptedInput::release(double at) {
  add(action(Kind::Release, at));
}
void ScriptedInput::tapObject(std::string name, double at) {
  Action a = action(Kind::TapObject, at);
  a.text = std::move(name);
  add(std::move(a));
}
void ScriptedInput::back(double at) {
  add(action(Kind::Back, at));
}
void ScriptedInput::key(Key k, double at) {
  Action a = action(Kind::Key, at);
  a.key = k;
  add(std::move(a));
}
void ScriptedInput::text(std::string utf8, double at) {
  Action a = action(Kind::Text, at);
  a.text = std::move(utf8);
  add(std::move(a));
}

bool ScriptedInput::parse(std::string_view script, std::string& error) {
  std::vector<Action> parsed;
  // All lines are parsed before the first is queued, so a bad script leaves actions_ as it was.
  if (!parseScript(script, parsed, error)) return false;
  for (auto& a : parsed) {
    // A wait-for closes its run of lines: it comes after all of them, whatever their times.
    if (a.kind == Kind::WaitFor)
      actions_.push_back(std::move(a));
    else
      add(std::move(a));
  }
  return true;
}

bool ScriptedInput::loadFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // Some platforms open a folder as a stream and only fail on reading, which would look like an
  // empty script. With ec, a missing path does not throw and falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + " is a folder, not a script";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  // Read in pieces up to the cap: a device such as /dev/zero never ends.
  std::string text;
  char piece[64 * 1024];
  // The last read usually comes up short and fails, but gcount still tells what arrived: 100,000
  // bytes come as 65,536 and then 34,464.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      error = fmt::format("{} is larger than {} bytes; a script is at most that", path,
                          kMaxScriptBytes);
      return false;
    }
  }
  if (!parse(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void ScriptedInput::pass() {
  ++passed_;
}

void ScriptedInput::fail(const Action& a, std::string_view why) {
  ++failed_;
  log::error("{}{}", where(a), why);
}

void ScriptedInput::screenshotWritten(bool written) {
  // A negative shotLine_ means no shot is outstanding, so a second report counts nothing.
  if (shotLine_ < 0) return;
  Action a;
  a.line = shotLine_;
  shotLine_ = -1;
  shotPath_.clear();
  if (written)
    pass();
  else
    fail(a, "the screenshot was not written");
}

bool ScriptedInput::check(const Action& a, World& world, std::string& why) const {
  if (a.kind == Kind::ExpectPref) {
    PrefStore* store = world.prefs();
    if (!store) {
      why = "no preference store";
      return false;
    }
    return prefMatches(*store, a.text, a.value, why);
  }
  // Without an inspector every object counts as missing.
  const auto s = inspect_ ? inspect_(world, a.text) : std::nullopt;
  const bool active = s && s->active;
  bool ok = false;
  switch (a.state) {
    case ScriptState::Active:
      ok = active;
      break;
    case ScriptState::Inactive:
      // A missing object passes as inactive too.
      ok = !active;
      break;
    case ScriptState::Interactable:
      ok = active && s->interactable;
      break;
    case ScriptState::Locked:
      ok = active && s->locked;
      break;
    case ScriptState::Text:
      ok = active && s->text && *s->text == a.value;
      break;
  }
  if (ok) return true;
  // The reasons go from general to specific; past this first test s holds a value, which the later
  // branches rely on.
  if (!s)
    why = fmt::format("no object \"{}\"", a.text);
  else if (!s->active && a.state != ScriptState::Inactive)
    why = fmt::format("\"{}\" is inactive", a.text);
  else if (a.state == ScriptState::Text)
    why = s->text ? fmt::format("\"{}\" shows \"{}\"", a.text, *s->text)
                  : fmt::format("\"{}\" has no label", a.text);
  else
    why = fmt::format("\"{}\" is not {}", a.text, stateName(a.state));
  return false;
}

bool ScriptedInput::perform(const Action& a, Input& input, World& world) {
  switch (a.kind) {
    case Kind::Tap:
      input.press(kPointer, a.point);
      // The press must be seen for a frame before the release, otherwise held would never be true
      // for readers.
      releasePending_ = true;
      return false;  // the release comes with the next frame
    case Kind::Press:
      input.press(kPointer, a.point);
      return true;
    case Kind::Move:
      input.move(kPointer, a.point);
      return true;
    case Kind::Release:
      input.releaseAt(kPointer);
      return true;
    case Kind::TapObject:
    case Kind::PressObject: {
      const auto p = locate_ ? locate_(world, a.text) : std::nullopt;
      if (!p) {
        // The failure is counted but true is returned, so later actions still run.
        fail(a, fmt::format("no object \"{}\" to {}", a.text,
                            a.kind == Kind::TapObject ? "tap" : "press"));
        return true;
      }
      input.press(kPointer, *p);
      if (a.kind == Kind::PressObject) return true;
      releasePending_ = true;
      return false;
    }
    case Kind::Back:
      input.pressBack();
      return true;
    case Kind::Key:
      input.keyPress(a.key);
      pendingKey_ = a.key;
      keyReleasePending_ = true;
      return false;
    case Kind::Text:
      input.type(a.text);
      return true;
    case Kind::ExpectObject:
    case Kind::ExpectPref: {
      std::string why;
      if (check(a, world, why))
        pass();
      else
        fail(a, "expect failed: " + why);
      return true;
    }
    case Kind::Screenshot:
      if (!shoot_) {
        fail(a, "no screenshots in this run");
        return true;
      }
      // Set before shoot_ is called, so screenshotWritten finds it even if the report comes at
      // once. Shots added by code use 0, as a negative value means none.
      shotLine_ = a.line > 0 ? a.line : 0;
      shotPath_ = a.text;
      shoot_(a.text);
      return true;
    case Kind::WaitFor:
      return true;  // handled by poll
  }
  return true;
}

void ScriptedInput::poll(Input& input, World& world) {
  // Releases come before the ended_ check, so a pressed pointer is let go even after the run has
  // ended. They also precede new actions: two taps due together give a press, then a release and
  // press, then a release over three frames.
  if (releasePending_) {
    input.releaseAt(kPointer);
    releasePending_ = false;
  }
  if (keyReleasePending_) {
    input.keyRelease(pendingKey_);
    keyReleasePending_ = false;
  }
  if (ended_) return;
  const Time& time = world.time();
  // The clock starts from the world's unscaled time and then grows by capped steps, so a long
  // stall does not make many actions due at once: with a cap of 0.1, a 3-second frame adds 0.1. A
  // second poll in the same frame adds nothing.
  if (!clock_)
    clock_ = time.unscaledTime;
  else if (clockFrame_ != time.frameCount)
    *clock_ += std::min(time.unscaledDeltaTime, time.maximumDeltaTime);
  clockFrame_ = time.frameCount;
  const double now = *clock_;
  // With a segment begun at 4.0, an action at 1.5 is due at 5.5. Several due actions can run in
  // one frame.
  while (next_ < actions_.size() && segmentStart_ + actions_[next_].at <= now + kEpsilon) {
    const Action& a = actions_[next_];
    if (a.kind == Kind::WaitFor) {
      // The timeout counts from when the wait is first reached, which can be later than its own
      // time.
      if (!waitSince_) waitSince_ = now;
      const auto s = inspect_ ? inspect_(world, a.text) : std::nullopt;
      if (s && s->active) {
        pass();
        // If the wait passes at 7.2, a following action at 0.5 is due at 7.7.
        segmentStart_ = now;
        waitSince_.reset();
        ++next_;
        continue;
      }
      if (now - *waitSince_ + kEpsilon >= a.timeout) {
        fail(a, fmt::format("\"{}\" was not active within {} s; the rest of the script is skipped",
                            a.text, a.timeout));
        waitSince_.reset();
        // Skipping to the end counts as one failure however many lines remain, and leaves endRun
        // nothing to report.
        next_ = actions_.size();
      }
      return;
    }
    // Just one shot can be tracked, so a second one holds up the script until screenshotWritten is
    // called.
    if (a.kind == Kind::Screenshot && shotLine_ >= 0) return;
    // Copied because perform runs callbacks; one that adds an action could move the vector and
    // leave the reference dangling.
    const Action due = a;
    ++next_;
    if (!perform(due, input, world)) return;
  }
}

void ScriptedInput::endRun() {
  if (ended_) return;
  ended_ = true;
  if (next_ < actions_.size()) {
    // Only the first unreached action is reported, so the rest add no further failures.
    fail(actions_[next_], "the run ended before this line was reached");
    next_ = actions_.size();
  }
}

std::string ScriptedInput::summary() const {
  return fmt::format("script: {} passed, {} failed", passed_, failed_);
}

}  // namespace eng
