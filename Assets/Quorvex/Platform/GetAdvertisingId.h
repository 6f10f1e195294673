#pragma once
// Our stand-in of the platform's advertising-identifier component, which this machine lacks.
// It answers from the SDK settings: whether ad tracking is enabled and which identifier is
// reported (the all-zero identifier when tracking is off or the setting is not one).
// Same shape as the platform side: getInstance(), initialize(), then the answer fields.

#include <string>
#include <string_view>

namespace Quorvex::Platform {

class GetAdvertisingId {
 public:
  static GetAdvertisingId& getInstance();

  // Starts the query; ours finishes at once.
  void initialize();

  bool hasFinished = false;
  std::string strAdid;
  bool isTrackingEnabled = false;

  // 8-4-4-4-12 hex digits.
  static bool isAdvertisingIdShape(std::string_view text);
};

}  // namespace Quorvex::Platform
