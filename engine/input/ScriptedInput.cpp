#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t')
      ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Finite numbers only: "nan" and "inf" parse, but no time or screen point can be either.
bool number(std::string_view s, double& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size() && std::isfinite(out);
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
  // Kept in time order; equal times keep the order they were given.
  const auto pos =
      std::upper_bound(actions_.begin() + static_cast<std::ptrdiff_t>(next_), actions_.end(), a.at,
                       [](double t, const Action& b) { return t < b.at; });
  actions_.insert(pos, std::move(a));
}

void ScriptedInput::tap(Vec2 p, double at) {
  add({at, Kind::Tap, p, {}, {}});
}
void ScriptedInput::press(Vec2 p, double at) {
  add({at, Kind::Press, p, {}, {}});
}
void ScriptedInput::move(Vec2 p, double at) {
  add({at, Kind::Move, p, {}, {}});
}
void ScriptedInput::release(double at) {
  add({at, Kind::Release, {}, {}, {}});
}
void ScriptedInput::tapObject(std::string name, double at) {
  add({at, Kind::TapObject, {}, std::move(name), {}});
}
void ScriptedInput::back(double at) {
  add({at, Kind::Back, {}, {}, {}});
}
void ScriptedInput::key(Key k, double at) {
  add({at, Kind::Key, {}, {}, k});
}
void ScriptedInput::text(std::string utf8, double at) {
  add({at, Kind::Text, {}, std::move(utf8), {}});
}

bool ScriptedInput::parse(std::string_view script, std::string& error) {
  std::vector<Action> parsed;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') {
      if (end == script.size()) break;
      continue;
    }
    const auto fail = [&](std::string_view why) {
      error = fmt::format("line {}: {} ({})", lineNo, why, line);
      return false;
    };
    Action a;
    if (!number(w[0], a.at) || a.at < 0) return fail("a time in seconds comes first");
    if (w.size() < 2) return fail("missing action");
    const std::string_view verb = w[1];
    const auto point = [&]() {
      double x = 0, y = 0;
      if (w.size() != 4 || !number(w[2], x) || !number(w[3], y)) return false;
      a.point = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    };
    if (verb == "tap" || verb == "press" || verb == "move") {
      if (!point()) return fail("expects x and y");
      a.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Move;
    } else if (verb == "release") {
      a.kind = Kind::Release;
    } else if (verb == "tap-object") {
      if (w.size() != 3) return fail("expects one object name");
      a.kind = Kind::TapObject;
      a.text = std::string(w[2]);
    } else if (verb == "back") {
      a.kind = Kind::Back;
    } else if (verb == "key") {
      const auto k = w.size() == 3 ? keyByName(w[2]) : std::nullopt;
      if (!k) return fail("unknown key");
      a.kind = Kind::Key;
      a.key = *k;
    } else if (verb == "text") {
      const std::size_t at = static_cast<std::size_t>(verb.data() - line.data()) + verb.size();
      a.kind = Kind::Text;
      a.text = std::string(line.substr(std::min(line.size(), at + 1)));
    } else {
      return fail("unknown action");
    }
    parsed.push_back(std::move(a));
    if (end == script.size()) break;
  }
  for (auto& a : parsed)
    add(std::move(a));
  return true;
}

bool ScriptedInput::loadFile(const std::string& path, std::string& error) {
  std::error_code ec;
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

void ScriptedInput::poll(Input& input, World& world) {
  if (releasePending_) {
    input.releaseAt(kPointer);
    releasePending_ = false;
  }
  if (keyReleasePending_) {
    input.keyRelease(pendingKey_);
    keyReleasePending_ = false;
  }
  const double now = world.time().unscaledTime;
  while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
    const Action a = actions_[next_++];
    switch (a.kind) {
      case Kind::Tap:
        input.press(kPointer, a.point);
        releasePending_ = true;
        return;  // the release comes with the next frame
      case Kind::Press:
        input.press(kPointer, a.point);
        break;
      case Kind::Move:
        input.move(kPointer, a.point);
        break;
      case Kind::Release:
        input.releaseAt(kPointer);
        break;
      case Kind::TapObject: {
        const auto p = locate_ ? locate_(world, a.text) : std::nullopt;
        if (!p) {
          log::warning("input script: no object \"{}\" to tap", a.text);
          break;
        }
        input.press(kPointer, *p);
        releasePending_ = true;
        return;
      }
      case Kind::Back:
        input.pressBack();
        break;
      case Kind::Key:
        input.keyPress(a.key);
        pendingKey_ = a.key;
        keyReleasePending_ = true;
        return;
      case Kind::Text:
        input.type(a.text);
        break;
    }
  }
}

}  // namespace eng
