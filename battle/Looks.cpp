/*
 * Picks sprites by index and drives the colour changes of fighters, with the two coroutines
 * retinting a list of renderers every frame until their time is up.
 */
#include "battle/Looks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace battle {

void ShowSprite(const eng::Handle<eng::SpriteRenderer>& renderer,
                const std::vector<eng::Sprite>& sprites, int index) {
  eng::SpriteRenderer* r = renderer.get();
  if (!r || index < 0 || index >= static_cast<int>(sprites.size())) return;
  r->setSprite(sprites[static_cast<std::size_t>(index)]);
}

void Tint(const Renderers& renderers, const eng::Color& color) {
  for (const auto& h : renderers)
    if (eng::SpriteRenderer* r = h.get()) r->setColor(color);
}

Renderers RenderersUnder(const eng::GameObject& object) {
  Renderers out;
  for (eng::SpriteRenderer* r : object.getComponentsInChildren<eng::SpriteRenderer>(true))
    out.emplace_back(r);
  return out;
}

eng::Color FadeToGrey(float t) {
  // Half a second in, the channels are at 0.75; past one second they stay at 0.5.
  const float c = 1 - 0.5f * std::clamp(t, 0.0f, 1.0f);
  return {c, c, c, 1};
}

// The renderer list is taken by value so that the coroutine owns a copy; time is a reference and
// must outlive it.
eng::Sequence HitFlash(const eng::Time& time, Renderers renderers, eng::Color color) {
  for (float t = 0; t < 0.1f; t += time.deltaTime) {
    Tint(renderers, eng::Color::lerp(eng::Color::white(), color, t / 0.1f));
    co_await eng::wait::nextFrame();
  }
  Tint(renderers, eng::Color::white());
}

eng::Sequence GreyOut(const eng::Time& time, Renderers pieces) {
  for (float t = 0; t < 1; t += time.deltaTime) {
    Tint(pieces, FadeToGrey(t));
    co_await eng::wait::nextFrame();
  }
  Tint(pieces, FadeToGrey(1));
}

int BandIndex(int tower, int floor) {
  // Integer division makes bands of 40 floors: tower 1, floor 85 gives 3 + 2 = 5.
  return tower * 3 + floor / 40;
}

}  // namespace battle
