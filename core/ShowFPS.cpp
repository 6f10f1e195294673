/*
 * Smooths real frame times and writes the resulting rate to the label every update.
 */
#include "core/ShowFPS.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace core {

void ShowFPS::onStart() {
  if (eng::ui::Label* label = text.get()) label->setColor({0, 1, 0, 1});
}

void ShowFPS::AddFrame(float frameTime) {
  if (frameTime <= 0) return;
  deltaTime += (frameTime - deltaTime) * 0.1f;
}

int ShowFPS::Rate() const {
  if (deltaTime <= 0) return 0;
  // At 0.0166665 s, 1 / deltaTime is about 60.0006; subtracting 0.001 makes ceil give 60, not 61.
  return static_cast<int>(std::ceil(1.0 / deltaTime - 0.001));
}

void ShowFPS::onUpdate() {
  AddFrame(time().unscaledDeltaTime);
  if (eng::ui::Label* label = text.get()) label->setText(std::to_string(Rate()));
}

}  // namespace core
