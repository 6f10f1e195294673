/*
 * Publishes its Input as a world service and clears it each frame before polling the sources, so
 * what they write lasts until the next frame.
 */
#include "engine/input/InputService.h"

#include "engine/core/World.h"

namespace eng {

InputService::InputService(World& world) : world_(&world), input_(&world) {
  world.setService<Input>(&input_);
}

InputService::~InputService() {
  // If another Input has taken the slot since, it stays registered.
  if (world_->service<Input>() == &input_) world_->setService<Input>(nullptr);
}

void InputService::input(World& world) {
  input_.beginFrame();
  for (InputSource* s : sources_)
    s->poll(input_, world);
}

}  // namespace eng
