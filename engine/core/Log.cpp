#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace eng::log {
namespace {

struct Sinks {
  std::mutex mutex;
  std::map<int, LogSink> sinks;
  int next = 1;
  Sinks() {
    sinks[0] = [](const LogLine& l) {
      static constexpr const char* kPrefix[] = {"[debug] ", "", "[warning] ", "[error] ", ""};
      std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(l.level)], l.text.c_str());
    };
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

void write(LogLevel l, std::string text, const char* file, int line) {
  if (l < gLevel.load()) return;
  const LogLine entry{l, std::move(text), file, line};
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  for (const auto& [id, sink] : s.sinks)
    sink(entry);
}

}  // namespace eng::log
