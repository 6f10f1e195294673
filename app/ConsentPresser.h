#pragma once
// The play driver's thumb on the consent popup: while the popup's "AllAgree" button shows, it
// presses it once through the pointer input (press, release the next frame), as a player who
// accepts everything would. A source of the input service; the UI system locates the button.

#include "engine/input/InputSource.h"

namespace app {

class ConsentPresser final : public eng::InputSource {
 public:
  static constexpr const char* kButton = "AllAgree";

  void poll(eng::Input& input, eng::World& world) override;

 private:
  bool pressed_ = false;
};

}  // namespace app
