/*
 * Hands ads from the network's thread to the overlay through a locked queue and keeps count of
 * those not yet closed. present queues an ad, takeNext moves it out, and finish runs its callback
 * and lowers the count; after detach, present finishes ads itself.
 */
#include "engine/ads/WindowAdPresentation.h"

#include <utility>

#include "engine/ads/AdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace eng::ads {

std::shared_ptr<WindowAdPresentation> WindowAdPresentation::create(World& world) {
  auto presentation = std::make_shared<WindowAdPresentation>();
  GameObject& host = world.createObject("AdOverlay");
  host.setLayer(layers::kUI);
  world.keepAcrossScenes(host);
  // The overlay shares ownership, so the presentation lives at least as long as the component that
  // polls it.
  host.addComponent<AdOverlay>(presentation);
  return presentation;
}

void WindowAdPresentation::present(AdFormat format, double seconds, Closed closed) {
  Show show{format, seconds, std::move(closed)};
  const bool queued = state_.with([&](State& s) {
    ++s.inProgress;
    if (s.detached) return false;
    s.waiting.push_back(std::move(show));
    return true;
  });
  // When detached, show was not moved from, so its callback is still there to call.
  if (!queued) finish(show, false);
}

int WindowAdPresentation::inProgress() const {
  return state_.with([](const State& s) { return s.inProgress; });
}

std::optional<WindowAdPresentation::Show> WindowAdPresentation::takeNext() {
  return state_.with([](State& s) -> std::optional<Show> {
    if (s.waiting.empty()) return std::nullopt;
    Show next = std::move(s.waiting.front());
    s.waiting.pop_front();
    return next;
  });
}

void WindowAdPresentation::finish(Show& show, bool watchedToEnd) {
  if (!show.open) return;
  // Cleared before the callback, so a nested finish on the same ad returns at once.
  show.open = false;
  // Outside the lock: the callback reaches into the network.
  if (show.closed) show.closed(watchedToEnd);
  state_.with([](State& s) { --s.inProgress; });
}

void WindowAdPresentation::detach() {
  std::deque<Show> left = state_.with([](State& s) {
    // Set in the same locked step that empties the queue, so no ad can slip in between and be left
    // waiting.
    s.detached = true;
    return std::exchange(s.waiting, {});
  });
  for (Show& show : left)
    finish(show, false);
}

}  // namespace eng::ads
