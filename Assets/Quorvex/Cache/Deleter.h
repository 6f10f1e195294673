#pragma once
// A development aid: at creation, erases the preference store and/or the cache folder.

#include "engine/core/Component.h"

namespace Quorvex {

class Deleter : public eng::Component {
 public:
  Deleter(bool erasePlayerPref, bool eraseImageCache)
      : playerPref(erasePlayerPref), imageCache(eraseImageCache) {}

  bool playerPref = false;
  bool imageCache = false;

 protected:
  void onCreate() override;
};

}  // namespace Quorvex
