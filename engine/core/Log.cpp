/*
 * Filters log lines by an atomic level and hands the rest to the registered sinks. One mutex
 * guards the sink table and stays held while sinks run, so lines from several threads reach them
 * one at a time. The stderr sink is built in with the table and formats its text through
 * consoleLine().
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace eng::log {
namespace {

// The call site below the source tree: the tree's root is where this file's own path ends in
// "engine/core/Log.cpp".
std::string_view siteInTree(std::string_view file) {
  // With this file compiled as "/src/engine/core/Log.cpp" the root is "/src/", and
  // "/src/game/A.cpp" is shown as "game/A.cpp". A relative path leaves the root empty, and files
  // are then shown unchanged.
  static const std::string_view root = [] {
    constexpr std::string_view kSelf = "engine/core/Log.cpp";
    const std::string_view self = __FILE__;
    return self.ends_with(kSelf) ? self.substr(0, self.size() - kSelf.size()) : std::string_view{};
  }();
  if (!root.empty() && file.starts_with(root)) file.remove_prefix(root.size());
  return file;
}

struct Sinks {
  std::mutex mutex;
  std::map<int, LogSink> sinks;
  // Ids count up and are not reused, so a stale id cannot remove a newer sink.
  int next = 1;
  Sinks() {
    sinks[0] = [](const LogLine& l) { std::fprintf(stderr, "%s\n", consoleLine(l).c_str()); };
  }
};

Sinks& sinks() {
  static Sinks s;
  return s;
}

std::atomic<LogLevel> gLevel{LogLevel::Info};

}  // namespace

void setLevel(LogLevel l) {
  gLevel = l;
}
LogLevel level() {
  return gLevel;
}

bool parseLevel(std::string_view text, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                                 {"info", LogLevel::Info},
                                                                 {"warning", LogLevel::Warning},
                                                                 {"error", LogLevel::Error},
                                                                 {"off", LogLevel::Off}};
  for (const auto& [name, l] : kNames) {
    if (name == text) {
      out = l;
      return true;
    }
  }
  return false;
}

int addSink(LogSink sink) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  const int id = s.next++;
  s.sinks[id] = std::move(sink);
  return id;
}

void removeSink(int id) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

std::string consoleLine(const LogLine& l) {
  // Indexed by the numeric value of LogLevel, so the order here must follow the enum.
  static constexpr const char* kPrefix[] = {"[debug] ", "", "[warning] ", "[error] ", ""};
  std::string out = kPrefix[static_cast<int>(l.level)];
  out += l.text;
  if (l.level >= LogLevel::Warning && l.file && *l.file)
    out += fmt::format(" ({}:{})", siteInTree(l.file), l.line);
  return out;
}

void write(LogLevel l, std::string text, const char* file, int line) {
  if (l < gLevel.load()) return;
  const LogLine entry{l, std::move(text), file, line};
  auto& s = sinks();
  // The mutex is not recursive: a sink must not log, add a sink or remove one from inside its
  // call. Sinks run in id order, stderr first while it is registered.
  std::lock_guard lock(s.mutex);
  for (const auto& [id, sink] : s.sinks)
    sink(entry);
}

}  // namespace eng::log
