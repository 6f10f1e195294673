#pragma once
// Paces the interstitial: an interval in seconds of real time since the last show, -1 for
// never and 0 for every time. The last interval the server sent is kept in the store.

#include <string_view>

#include "engine/core/Component.h"

namespace Quorvex {

class Interstitial : public eng::Component {
 public:
  static constexpr std::string_view PREF_LAST_INTERVAL_FROM_SERVER = "quorvexLastInterval";
  static constexpr int NOT_SHOW = -1;
  static constexpr int EVERYTIME = 0;

  // The one on the scene object "Interstitial", once created.
  static inline Interstitial* instance = nullptr;

  int interval() const { return interval_; }
  // Below -1 logs an error and changes nothing; else taken and stored.
  void setInterval(int value);
  bool isShowable() const;
  bool isTimeToShow() const;
  void stampLastShowTime();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  double now() const;
  int interval_ = 111;
  double lastShowTimeSec_ = 0;
};

}  // namespace Quorvex
