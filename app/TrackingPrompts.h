#pragma once
// The SDK's tracking pre-prompts as the game flow's core::TrackingPrompt: the SDK sees only the
// engine, so the game's interface is implemented here and the prompts are set on the
// GameManager (IDFA_1, IDFA_2) when "Main" is built.

#include "core/interfaces/TrackingPrompt.h"
#include "engine/core/Handle.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFA_Popup.h"

namespace eng {
class World;
}

namespace app {

class TrackingPromptAdapter : public core::TrackingPrompt {
 public:
  eng::Handle<Quorvex::IDFA_Popup> popup;
  bool OnActivePopup(int index) override {
    Quorvex::IDFA_Popup* p = popup.get();
    return p && p->OnActivePopup(index);
  }
};

// The objects "IDFA_1" and "IDFA_2", each a pre-prompt with its adapter, on the scene's
// GameManager.
void BuildTrackingPrompts(eng::World& world);

}  // namespace app
