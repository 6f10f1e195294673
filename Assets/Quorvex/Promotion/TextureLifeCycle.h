#pragma once
// Counts the promotion's pictures still loading: LOAD asks the picture views to load, LOAD_ALL
// follows the last success; the first failure alone is reported.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorvex {

class TextureLifeCycle : public eng::Component {
 public:
  enum class Status { INIT, LOAD, LOAD_ALL };

  // The one of the SDK set (the object "TextureLifeCycle"); nullptr when there is none.
  static TextureLifeCycle* find(eng::World& world);

  eng::Event<Status> onStateChange;
  // Told once: true when every picture loaded, false at the first failure.
  std::function<void(bool)> onAllTextureLoad;

  Status state() const { return state_; }
  int restJob() const { return restJob_; }
  bool invokeFailAction() const { return invokeFailAction_; }

  // restJob = number of picture URLs, then LOAD.
  void load();
  void onEachTextureLoad(bool isSuccess);

 private:
  void setState(Status s);
  Status state_ = Status::INIT;
  int restJob_ = 0;
  bool invokeFailAction_ = false;
};

}  // namespace Quorvex
