#pragma once
// The record of the events the stand-in received: one JSON object a line, on stdout and, when
// a file is given, appended to it. Not thread-safe: the server records under its own lock.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace backend {

class EventLog {
 public:
  // An empty path logs to stdout only. False when the file cannot be opened.
  bool open(const std::filesystem::path& file);
  void record(const nlohmann::json& event);

 private:
  std::ofstream file_;
};

}  // namespace backend
