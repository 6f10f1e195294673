#pragma once
// Hands a URL to the desktop's handler (a browser, a store). Callers decide which URLs may be
// opened; this only passes it on.
//
// The opener is replaceable per world: a world whose service slot holds a UrlOpener opens
// through it (headless runs and tests record the address and open nothing); without one the
// desktop's handler is used.

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

namespace eng::http {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when no handler took it.
  virtual bool open(std::string_view url) = 0;
};

// Opens nothing; remembers every address in order.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool open(std::string_view url) override {
    opened_.emplace_back(url);
    return true;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// The desktop's handler. False when no handler took it.
bool openUrl(std::string_view url);
// The world's opener when it has one, else the desktop's handler.
bool openUrl(World& world, std::string_view url);

}  // namespace eng::http
