#pragma once
// Small helpers for the pictures of the battle's objects: sprites picked from per-tower arrays,
// renderers tinted together, and the grey-out of a broken body.

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
class GameObject;
struct Time;
}  // namespace eng

namespace battle {

using Renderers = std::vector<eng::Handle<eng::SpriteRenderer>>;

// sprites[index] on the renderer; nothing when either is missing or the index is out of range.
void ShowSprite(const eng::Handle<eng::SpriteRenderer>& renderer,
                const std::vector<eng::Sprite>& sprites, int index);
void Tint(const Renderers& renderers, const eng::Color& color);
// Every sprite renderer of an object and its descendants, inactive ones included.
Renderers RenderersUnder(const eng::GameObject& object);
// The grey of a broken body t seconds into its one-second fade: (1 - 0.5t) on every channel.
eng::Color FadeToGrey(float t);
// The hit flash: over 0.1 s the renderers go from white toward `color`, then back to white.
eng::Sequence HitFlash(const eng::Time& time, Renderers renderers, eng::Color color);
// A broken body's pieces greying out over one second.
eng::Sequence GreyOut(const eng::Time& time, Renderers pieces);
// The index of the per-tower sprite arrays: tower * 3 + floor / 40.
int BandIndex(int tower, int floor);

}  // namespace battle
