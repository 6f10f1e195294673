#pragma once
// One step of the polled advertising-identifier query shared by the agreement and the settings
// guide: the first step only loads the platform component, later ones ask it and, once it has
// answered, store identifier and flag in UUIDLoader and log the flag.

namespace Quorvex::Privacy {

class AdvertisingIdPoll {
 public:
  // True once the answer is stored.
  bool step();
  void reset() { loaded_ = false; }

 private:
  bool loaded_ = false;
};

}  // namespace Quorvex::Privacy
