#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "hero/PlayerController_detail.h"

namespace hero::detail {
namespace {

// Copies live on the UI layer, which the battle camera does not draw and physics ignores: the
// preview camera of the world map shows them.
void copyTree(eng::World& world, const eng::GameObject& src, eng::GameObject& dst) {
  dst.setTag(src.tag());
  dst.setLayer(eng::layers::kUI);
  dst.transform().setLocalRotation(src.transform().localRotation());
  dst.transform().setLocalScale(src.transform().localScale());
  dst.setActive(src.activeSelf());
  for (const auto& c : src.components()) {
    if (!dynamic_cast<const eng::Renderer*>(c.get()) &&
        !dynamic_cast<const eng::Animator*>(c.get()))
      continue;
    if (auto copy = c->clone()) dst.addComponent(std::move(copy));
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    const eng::GameObject& child = *src.child(i);
    eng::GameObject& copy = world.createObject(child.name(), &dst);
    copy.transform().setLocalPosition(child.transform().localPosition());
    copyTree(world, child, copy);
  }
}

}  // namespace

eng::GameObject* displayCopy(eng::World& world, const eng::GameObject& source, float lifetime) {
  world.beginBuild();
  eng::GameObject& copy = world.createObject(source.name() + " (preview)");
  copyTree(world, source, copy);
  copy.transform().setPosition({0, 0, 0});
  world.endBuild();
  world.destroy(copy, lifetime);
  return &copy;
}

}  // namespace hero::detail
