/*
 * Creates the two pre-prompt objects and links each to the GameManager through an adapter. The
 * manager must already be in the scene; without one a warning is logged and nothing is created.
 */
#include "app/TrackingPrompts.h"

#include <string>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

void BuildTrackingPrompts(eng::World& world) {
  // During a scene build the managers exist but have not registered themselves yet.
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) gm = world.findComponent<core::GameManager>(true);
  if (!gm) {
    eng::log::warning("tracking pre-prompts: no GameManager in the scene");
    return;
  }
  for (eng::Handle<core::TrackingPrompt>* slot : {&gm->IDFA_1, &gm->IDFA_2}) {
    eng::GameObject& o = world.createObject(slot == &gm->IDFA_1 ? "IDFA_1" : "IDFA_2");
    auto& popup = o.addComponent<Quorvex::IDFA_Popup>();
    auto& adapter = o.addComponent<TrackingPromptAdapter>();
    // Set before the slot is filled: an adapter without a popup answers false.
    adapter.popup = &popup;
    *slot = &adapter;
  }
}

}  // namespace app
