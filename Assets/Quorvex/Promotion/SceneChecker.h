#pragma once
// Remembers the scene in which the popup was asked for, so it shows only there.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorvex {

class SceneChecker : public eng::Component {
 public:
  int levelOfCallShow = -1;  // the build index of the last request
  int currentLevel = -2;     // the build index of the last scene loaded since it started

  bool isShowableScene() const { return levelOfCallShow != -1 && levelOfCallShow == currentLevel; }
  void saveCalledShowScene() { levelOfCallShow = currentLevel; }

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  eng::EventToken token_;
};

}  // namespace Quorvex
