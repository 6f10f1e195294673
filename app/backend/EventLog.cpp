/*
 * Writes an event as one line of compact JSON, to stdout after the word "event" and bare to the
 * file if open() was given one. Both are flushed each time, so lines do not sit in a buffer
 * between events.
 */
#include "app/backend/EventLog.h"

#include <chrono>
#include <cstdio>

namespace backend {

bool EventLog::open(const std::filesystem::path& file) {
  if (file.empty()) return true;
  file_.open(file, std::ios::app);
  return static_cast<bool>(file_);
}

void EventLog::record(const nlohmann::json& event) {
  // A copy, so the time can be added; it replaces any "time" the event had.
  nlohmann::json line = event;
  line["time"] = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  // Escapes every control character, so a hostile value cannot forge a line.
  const std::string text = line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  std::printf("event %s\n", text.c_str());
  std::fflush(stdout);
  if (file_.is_open()) {
    file_ << text << '\n';
    file_.flush();
  }
}

}  // namespace backend
