#pragma once
// The boot scene's component: hands the stored consent to the ad layer, runs the consent flow
// (the popup on a first start) and then loads the next scene with a progress bar: scene 1
// ("Main") once the game has been opened before, else scene 2 (the first-run opening). The game
// starts whatever the consent flow's outcome.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace eng {
class AsyncOperation;
namespace ui {
class Image;
}
}  // namespace eng

namespace Quorvex {

class GoToDemeScene : public eng::Cloneable<GoToDemeScene> {
 public:
  static constexpr int kMainScene = 1;
  static constexpr int kOpeningScene = 2;

  eng::ui::Image* image_fill = nullptr;  // the load progress bar

  void Load();
  eng::Sequence LoadCoroutine(std::shared_ptr<eng::AsyncOperation> operation);

  // Subscribes the logger of the ad layer's initialisation result. Call before the ad network
  // starts, so no raise is missed; again is harmless.
  static void BindEvents();
  // Deletes "Save.data" in the data folder and every preference entry (a development aid).
  static void DeleteSaveData(eng::World& world);

 protected:
  void onStart() override { Load(); }
};

}  // namespace Quorvex
