// The PvP panel's widgets (panel_PvP of data/ui/popup.json): the tier emblem and its loop, the
// scrolling strip with the gauge, the marker and the reward icons, and the trophy popup.

#include <algorithm>

#include "core/JsonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/pvp/UI_PvP.h"

namespace ui {
namespace {

constexpr float kBounce = 0.4f;        // seconds of the emblem's "Action"
constexpr float kBounceScale = 0.18f;  // how much bigger it grows at the top of the bounce

// The sprite of a list entry; nothing when the list has no such entry.
const std::string* spriteAt(const std::vector<std::string>& list, int index) {
  // The negative test comes first: cast to size_t, -1 would become a huge number. -1 is also the
  // normal value for "no picture of this kind".
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// With no sprite the image keeps the picture it has.
void setSprite(eng::ui::Image* image, const std::string* sprite) {
  if (image && sprite) image->setSprite(eng::Sprite(*sprite));
}

void setText(eng::ui::Label* label, const core::TextLabel& text) {
  if (label) label->setText(text.text());
}

}  // namespace

// Handles to the panel's parts, filled once by Bind. A part the layout lacks stays empty, and the
// code that uses it skips it.
struct UI_PvP::Widgets {
  struct Icon {
    eng::Handle<eng::ui::Button> button;
    eng::Handle<eng::ui::Image> frame, image, check;
    eng::Handle<eng::ui::Label> count, score;
    // Read in Bind before ApplyWidgets first replaces the sprite, since afterwards the layout's
    // own picture could no longer be told from the image.
    std::string templateSprite;  // the picture an icon of another kind keeps
  };
  eng::Handle<eng::GameObject> panel, track, guage, arrow, popup;
  eng::Handle<eng::ui::Image> emblem, fill, popupIcon;
  eng::Handle<eng::ui::Label> score, popupName;
  std::vector<Icon> icons;
};

// Looks up each part by its layout name, collects the icons, wires the buttons and ends with
// ApplyWidgets, so the widgets match the fields from the start.
void UI_PvP::Bind(const BuiltLayout& layout) {
  widgets_ = std::make_shared<Widgets>();
  Widgets& w = *widgets_;
  w.panel = layout.object("panel_PvP");
  w.track = layout.object("obj_PvP_Track");
  w.guage = layout.object("ts_Guage");
  w.arrow = layout.object("ts_Arrow");
  w.popup = layout.object("obj_Reward_Popup");
  w.emblem = layout.image("ani_PvP_Icon");
  w.fill = layout.image("image_Guage");
  w.popupIcon = layout.image("image_Reward_Popup_Icon");
  w.score = layout.label("text_PvP_Score");
  w.popupName = layout.label("text_Reward_Popup_Name");
  if (eng::GameObject* track = w.track.get()) {
    track->addComponent<eng::ui::RectMask2D>();
    // The strip is laid out in its own units; its holder shows them at trackScale, filling
    // the track's window.
    if (eng::GameObject* holder = layout.object("obj_PvP_TrackScale")) {
      eng::ui::RectTransform& window = eng::ui::rectOf(*track);
      // Dividing by the scale makes up for the shrinking below: a window 400 wide at 0.4 needs a
      // holder of 1000 units, which is then shown 400 wide again.
      eng::ui::rectOf(*holder).setSizeDelta(
          {window.size().x / trackScale, window.size().y / trackScale});
      holder->transform().setLocalScale({trackScale, trackScale, 1});
    }
  }
  for (int i = 0;; ++i) {
    eng::ui::Button* button = layout.button(eng::format("arrIcons[{0}]", i));
    // The icon count is not stored anywhere; the first missing index ends the list, so the layout
    // must number its icons from 0 without gaps.
    if (!button) break;
    Widgets::Icon icon;
    icon.button = button;
    icon.frame = layout.image(eng::format("arrIcons[{0}]", i));
    icon.image = layout.image(eng::format("arrIcons_Image[{0}]", i));
    icon.check = layout.image(eng::format("arrIcons_Check[{0}]", i));
    icon.count = layout.label(eng::format("arrIcons_Count[{0}]", i));
    icon.score = layout.label(eng::format("arrIcons_Score[{0}]", i));
    if (eng::ui::Image* image = icon.image.get()) {
      icon.templateSprite = image->sprite().name;
      image->setRaycastTarget(false);  // the icon's button under it takes the tap
    }
    // i is captured by value, so each button keeps its own index; it must match the reward's place
    // in arrIcons.
    button->onClick().addListener(*this, [this, i] { Click_Reward(i); });
    w.icons.push_back(std::move(icon));
  }
  if (eng::ui::Button* b = layout.button("button_PvP_Leaderboard"))
    b->onClick().addListener(*this, [this] { Click_ShowLeaderboard(); });
  if (eng::ui::Button* b = layout.button("button_Reward_Popup_Ok"))
    b->onClick().addListener(*this, [this] {
      isRewardPopupShown = false;
      ApplyWidgets();
    });
  ApplyWidgets();
}

// Redraws the whole panel from the fields and may be called at any time, also before Bind. Code
// that changes a field must call it for the change to be seen.
void UI_PvP::ApplyWidgets() {
  if (!widgets_) return;
  Widgets& w = *widgets_;
  setText(w.score.get(), text_Score);
  // The tier is held to 0..5, so a value outside still names one of the six emblem sprites.
  if (eng::ui::Image* emblem = w.emblem.get())
    emblem->setSprite(eng::Sprite(eng::format("pvp_tier_{0}", std::clamp(tier, 0, 5))));
  if (eng::ui::Image* fill = w.fill.get()) fill->setFillAmount(gaugeFill);
  if (eng::GameObject* g = w.guage.get()) {
    eng::ui::RectTransform& rt = eng::ui::rectOf(*g);
    rt.setAnchoredPosition({guageX, rt.anchoredPosition().y});
  }
  if (eng::GameObject* a = w.arrow.get()) {
    eng::ui::RectTransform& rt = eng::ui::rectOf(*a);
    // The marker gets the negated x: with guageX at -120 it sits at 120. Both keep their own y.
    rt.setAnchoredPosition({-guageX, rt.anchoredPosition().y});
  }
  // Stops at the shorter list, as widgets and reward data come from different places and may
  // differ in number.
  for (std::size_t i = 0; i < w.icons.size() && i < arrIcons.size(); ++i) {
    const UI_PvP_Reward_Icon& model = arrIcons[i];
    Widgets::Icon& icon = w.icons[i];
    if (eng::ui::Image* image = icon.image.get()) {
      // A costumeIndex of 0 or more marks a trophy and wins over iconIndex. If the chosen list has
      // no such entry, the template's picture is put back, so none is left over from an earlier
      // reward.
      const std::string* sprite = model.costumeIndex >= 0
                                      ? spriteAt(arrSprite_Icon_Costume, model.costumeIndex)
                                      : spriteAt(arrSprite_Icon, model.iconIndex);
      image->setSprite(eng::Sprite(sprite ? *sprite : icon.templateSprite));
      image->transform().setLocalScale({model.scale, model.scale, 1});
    }
    setSprite(icon.frame.get(), spriteAt(arrSprite_Frame, model.frameIndex));
    if (eng::ui::Image* check = icon.check.get()) check->gameObject().setActive(model.isChecked);
    setText(icon.count.get(), model.text_Count);
    setText(icon.score.get(), model.text_Score);
    if (eng::ui::Button* b = icon.button.get()) b->setInteractable(model.interactable);
  }
  // Must follow the loop above: the loop sets each check mark from the model, and clipping then
  // takes away those outside the window.
  ClipIcons();
  if (eng::GameObject* popup = w.popup.get()) popup->setActive(isRewardPopupShown);
  if (isRewardPopupShown) {
    setSprite(w.popupIcon.get(), spriteAt(arrSprite_Icon_Costume, rewardPopupTrophy));
    if (eng::ui::Label* name = w.popupName.get()) {
      core::JsonManager* texts = core::JsonManager::instance();
      // Trophy 2 looks up "PVP_REWARD_NAME_2"; without the text manager the key itself is shown.
      const std::string key = eng::format("PVP_REWARD_NAME_{0}", rewardPopupTrophy);
      name->setText(texts ? texts->GetLanguageText(core::lang::DataKey{key}) : key);
    }
  }
}

// Needs widgets_ to be set, which ApplyWidgets checks before the call.
void UI_PvP::ClipIcons() {
  Widgets& w = *widgets_;
  eng::GameObject* track = w.track.get();
  if (!track) return;
  const eng::ui::Rect window = eng::ui::rectOf(*track).canvasRect();
  for (Widgets::Icon& icon : w.icons) {
    eng::ui::Button* b = icon.button.get();
    if (!b) continue;
    const eng::ui::Rect r = eng::ui::rectOf(b->gameObject()).canvasRect();
    // Only the horizontal edges count, and the icon must fit whole: one that sticks out by any
    // amount is switched off.
    const bool inside = r.x >= window.x && r.max().x <= window.max().x;
    b->gameObject().setActive(inside);
    // The parts are looked up separately from the button, so each is switched along with it.
    for (eng::ui::Graphic* part : {static_cast<eng::ui::Graphic*>(icon.image.get()),
                                   static_cast<eng::ui::Graphic*>(icon.count.get()),
                                   static_cast<eng::ui::Graphic*>(icon.score.get())})
      if (part) part->gameObject().setActive(inside);
    // The check mark is only ever switched off here; switching it on for icons inside would mark
    // unclaimed rewards too.
    if (eng::ui::Image* check = icon.check.get())
      if (!inside) check->gameObject().setActive(false);
  }
}

// --- The tier emblem ----------------------------------------------------------------------------

void UI_PvP::onUpdate() {
  // The loop runs while the panel is shown, as if started each time it opens.
  const eng::GameObject* panel = widgets_ ? widgets_->panel.get() : nullptr;
  // activeInHierarchy also turns false when a parent is hidden, so the loop stops then as well.
  const bool shown = panel && panel->activeInHierarchy();
  if (shown && !isRunning(emblemLoop_)) emblemLoop_ = startSequence(EmblemLoop());
  if (!shown && isRunning(emblemLoop_)) stopSequence(emblemLoop_);
}

// Has no end of its own; onUpdate stops it. The wait comes first, so the emblem rests for a while
// after the panel opens, and each pause is drawn anew.
eng::Sequence UI_PvP::EmblemLoop() {
  for (;;) {
    co_await eng::wait::seconds(random().range(2, 5));
    TriggerEmblemAction();
  }
}

void UI_PvP::TriggerEmblemAction() {
  ++emblemActions;
  // A bounce still running is stopped first, or two sequences would write the same scale in one
  // frame.
  stopSequence(emblemBounce_);
  emblemBounce_ = startSequence(EmblemBounce());
}

eng::Sequence UI_PvP::EmblemBounce() {
  float t = 0;
  for (;;) {
    // Fetched again after every wait, because the image may be gone by the next frame.
    eng::ui::Image* emblem = widgets_ ? widgets_->emblem.get() : nullptr;
    if (!emblem) co_return;
    const float k = std::min(t / kBounce, 1.0f);
    // Up and back down: 4k(1 - k) peaks at half way.
    const float s = 1 + kBounceScale * 4 * k * (1 - k);
    // At 0.1 seconds k is 0.25 and the scale 1.135; at 0.2 it peaks at 1.18. k is capped at 1,
    // where the scale is exactly 1, and the end test comes after this line so that the last step
    // leaves the emblem at its normal size.
    emblem->transform().setLocalScale({s, s, 1});
    if (k >= 1) co_return;
    co_await eng::wait::nextFrame();
    t += time().deltaTime;
  }
}

}  // namespace ui
