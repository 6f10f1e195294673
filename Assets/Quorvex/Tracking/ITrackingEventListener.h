#pragma once
// A handler of one kind of tracking event; the argument arrives as text.

#include <string_view>

namespace Quorvex {

class ITrackingEventListener {
 public:
  virtual ~ITrackingEventListener() = default;
  virtual void onTriggerTrackingEvent(std::string_view arg) = 0;
};

}  // namespace Quorvex
