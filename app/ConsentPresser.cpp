/*
 * Spreads a click over two polls: pressed_ remembers the press, so the next poll only releases,
 * before the button is looked for again.
 */
#include "app/ConsentPresser.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace app {

void ConsentPresser::poll(eng::Input& input, eng::World& world) {
  if (pressed_) {
    input.releaseAt(eng::Input::kMouse);
    pressed_ = false;
    return;
  }
  const eng::ui::UiSystem* ui = world.service<eng::ui::UiSystem>();
  if (!ui) return;
  const auto at = ui->locate(kButton);
  if (!at) return;
  input.press(eng::Input::kMouse, *at);
  pressed_ = true;
}

}  // namespace app
