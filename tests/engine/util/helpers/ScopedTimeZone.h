#pragma once
// Puts the process in a fixed time zone for one test and restores the previous one after.
// POSIX zone strings ("KST-9", "EST5EDT,M3.2.0,M11.1.0") need no zone database.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace eng::testing {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace eng::testing
