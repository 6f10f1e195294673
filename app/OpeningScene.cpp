/*
 * Builds the title card and leaves it for the scene "Main". BuildOpeningScene hangs a backdrop,
 * the title and one line of text under a canvas object that also carries an OpeningCard. The
 * card's timer and the backdrop's button both end in OpeningCard::next.
 */
#include "app/OpeningScene.h"

#include <string>

#include "app/GameIdentity.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

namespace ui = eng::ui;

// Goes on to "Main" once, after the card's time or at the first tap.
class OpeningCard : public eng::Component {
 public:
  void next() {
    // Both the timer and taps can arrive here. After a tap at 0.4 s the timer may still fire at 1
    // s, and the flag keeps it from loading the scene a second time.
    if (leaving_) return;
    leaving_ = true;
    world().loadScene("Main");
  }

 protected:
  void onStart() override {
    invoke("next", kOpeningShowFor, [this] { next(); });
  }

 private:
  bool leaving_ = false;
};

// Any language other than "ko" gets the English line.
const char* premise(const eng::World& world) {
  return world.device().language == "ko" ? "다섯 개의 탑, 각 111층. 정상까지 싸워 올라가라."
                                         : "Five towers of 111 floors. Fight your way to the top.";
}

}  // namespace

void BuildOpeningScene(eng::World& world) {
  eng::GameObject& root = world.createObject("Opening");
  ui::rectOf(root);
  root.addComponent<ui::Canvas>();
  auto& card = root.addComponent<OpeningCard>();

  eng::GameObject& backdrop = world.createObject("Backdrop", &root);
  // Stretched over the whole canvas, because this object also carries the button: a smaller
  // backdrop would leave places where a tap does nothing.
  ui::rectOf(backdrop).stretch();
  backdrop.addComponent<ui::Image>().setColor({0.05f, 0.04f, 0.09f, 1});
  // A tap anywhere moves on.
  backdrop.addComponent<ui::Button>().onClick().addListener(card, [&card] { card.next(); });

  eng::GameObject& title = world.createObject("Title", &root);
  ui::rectOf(title).place({0.5f, 0.55f}, {0, 0}, {640, 120});
  auto& titleLabel = title.addComponent<ui::Label>(std::string(kGameTitle));
  titleLabel.setFontSize(64);
  titleLabel.setAlignment(eng::TextAnchor::MiddleCenter);

  eng::GameObject& line = world.createObject("Premise", &root);
  ui::rectOf(line).place({0.5f, 0.45f}, {0, 0}, {640, 120});
  auto& lineLabel = line.addComponent<ui::Label>(std::string(premise(world)));
  lineLabel.setFontSize(28);
  lineLabel.setAlignment(eng::TextAnchor::MiddleCenter);
}

}  // namespace app
