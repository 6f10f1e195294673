#pragma once
// A notice popup with a loading spinner, driven by the popup's own controls: OnNotice keeps
// the callback to run when the notice closes, OnLoading/OffLoading show and hide the spinner,
// OffNotice closes the notice.

#include <functional>
#include <string>

#include "core/ManagerInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Label.h"

namespace eng {
class World;
}

namespace core {

class NoticeManager : public eng::Component {
 public:
  static constexpr float kSpinSeconds = 2.5f;  // one full turn, real time

  eng::Handle<eng::GameObject> popup, loading;
  eng::Handle<eng::ui::Label> textTitle, textDescription;
  eng::Handle<eng::GameObject> loadingIcon;
  eng::SequenceHandle updateLoadingRotate;
  std::function<void()> endedAction;
  bool isEnded = false;
  std::string languageKey = "en";

  // The registered one; else the first in the world; else one added to an object named
  // "NoticeManager" (made when there is none).
  static NoticeManager& Instance(eng::World& world);

  void OnNotice(std::function<void()> ended);
  void OnLoading();
  void OffLoading();
  // Runs the stored callback, hides the popup and the spinner.
  void OffNotice();

  // The spinner's angle `elapsed` real seconds after it started from `start` degrees.
  static float SpinAngle(float start, double elapsed);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  eng::Sequence Spin();
  static inline ManagerInstance<NoticeManager> inst_;
};

}  // namespace core
