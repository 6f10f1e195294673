#pragma once
// Whether the device has any internet connection: the world service behind the PvP match
// start. The device's own answer is that some network interface other than the loopback is up;
// a fixed answer stands in for it in tests and with the development flag "--offline".

namespace eng {

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool InternetReachable() const = 0;
};

// Some interface that is not the loopback is up.
class NetworkReachability final : public Reachability {
 public:
  bool InternetReachable() const override;
};

class FixedReachability final : public Reachability {
 public:
  explicit FixedReachability(bool reachable) : reachable_(reachable) {}
  bool InternetReachable() const override { return reachable_; }
  void set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace eng
