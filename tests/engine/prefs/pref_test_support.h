#pragma once
// Shared pieces of the preference store tests: a temporary folder, a log capture and a child
// process that acknowledges its progress through a pipe.

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::prefs_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ft-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Names of the entries of the folder that start with `prefix`.
  std::vector<std::string> namesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture() : id_(log::addSink([this](const LogLine& line) { lines_.push_back(line); })) {}
  ~LogCapture() { log::removeSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(LogLevel level, std::string_view containing = "") const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
      return l.level == level && l.text.find(containing) != std::string::npos;
    }));
  }
  const std::vector<LogLine>& lines() const { return lines_; }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

// A value of any kind, for tables of cases; the alternatives are in PrefKind order.
using Value = std::variant<int, bool, std::string>;

inline PrefKind kindOfValue(const Value& value) {
  return static_cast<PrefKind>(value.index());
}

inline void setValue(PrefStore& store, std::string_view key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
  if (const bool* b = std::get_if<bool>(&value)) store.setBool(key, *b);
  if (const std::string* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// Reads `key` as the kind of `like`, passing a default that differs from `like`, so that a
// missing entry never reads as equal to it.
inline Value getValue(PrefStore& store, std::string_view key, const Value& like) {
  if (const int* i = std::get_if<int>(&like)) return store.getInt(key, *i == 7 ? 8 : 7);
  if (const bool* b = std::get_if<bool>(&like)) return store.getBool(key, !*b);
  return store.getString(key, std::get<std::string>(like) == "default" ? "other" : "default");
}

inline std::string readFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  std::string bytes(size, '\0');
  std::ifstream in(file, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A forked child running `body(ackFd)`. The body runs in the child only: it must not use gtest
// assertions, and reports through the pipe or its exit code. The child leaves with _exit, so
// that no destructor, atexit handler or sanitizer report of the parent's state runs in it.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int(int ackFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      close(fds[0]);
      int code = 100;
      try {
        code = body(fds[1]);
      } catch (...) {
        code = 101;
      }
      _exit(code);
    }
    close(fds[1]);
    ackFd_ = fds[0];
  }
  ~ChildProcess() {
    if (pid_ > 0) kill();
    close(ackFd_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes one acknowledgement byte; for the child.
  static bool acknowledge(int ackFd) { return write(ackFd, "+", 1) == 1; }

  // Waits until `count` more acknowledgements arrived; false when the child stopped or went
  // silent for `timeoutMs`.
  bool awaitAcks(int count, int timeoutMs = 20000) {
    char buffer[64];
    while (count > 0) {
      pollfd p{ackFd_, POLLIN, 0};
      if (poll(&p, 1, timeoutMs) != 1) return false;
      const ssize_t n = read(ackFd_, buffer, std::min<std::size_t>(sizeof buffer, count));
      if (n <= 0) return false;
      count -= static_cast<int>(n);
    }
    return true;
  }

  void kill() {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Waits for the child to end; its exit code, or -1 when a signal ended it.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int ackFd_ = -1;
};

}  // namespace eng::prefs_test
