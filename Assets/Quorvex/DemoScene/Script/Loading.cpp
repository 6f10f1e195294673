/*
 * Steps the label through its suffixes; time is added after the check, so a change shows one frame
 * late.
 */
#include "DemoScene/Script/Loading.h"

#include "engine/core/Time.h"
#include "engine/ui/Label.h"

namespace Quorvex {

void Loading::onUpdate() {
  if (t >= kStep) {
    t = 0;
    if (text) text->setText(str + loading[static_cast<std::size_t>(num)]);
    num = (num + 1) % static_cast<int>(loading.size());
  }
  t += time().deltaTime;
}

}  // namespace Quorvex
