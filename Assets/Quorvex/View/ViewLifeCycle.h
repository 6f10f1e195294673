#pragma once
// The popup views' copy of the controller's state: LOAD_SUCCESS, LOAD_FAIL, SHOW and HIDE are
// mirrored and announced; INIT is announced when it starts and on initialize().

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Quorvex {
class CrossPromotion;
}

namespace Quorvex::View {

class ViewLifeCycle : public eng::Component {
 public:
  enum class Status { INIT, LOAD_SUCCESS, LOAD_FAIL, SHOW, HIDE };

  eng::Handle<CrossPromotion> crossPromotion;  // the instance when unset
  eng::Event<Status> onStateChange;
  Status state() const { return state_; }

  void initialize() { setState(Status::INIT); }
  // The one on the object "ViewLifeCycle", or null (logged).
  static ViewLifeCycle* find(const eng::World& world);

 protected:
  void onCreate() override;
  void onStart() override { initialize(); }

 private:
  void setState(Status s);
  Status state_ = Status::INIT;
};

}  // namespace Quorvex::View
