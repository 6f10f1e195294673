/*
 * Shows ads from source_ one at a time and counts their time down. onCreate builds the screen
 * hidden; each onUpdate either adds the frame's time to elapsed_ or, when current_ is empty, asks
 * source_ for the next ad, and refresh then sets text, bar and button from secondsLeft. close and
 * onDestroy both empty current_ before they hand the ad back through source_->finish, so one ad is
 * not reported by both. Widgets are reached through handles that are tested first, so a missing
 * one is skipped.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace eng::ads {
namespace {

constexpr const char* kTitleFont = "NanumGothicBold";
constexpr Color kBackdrop = Color::fromBytes(0x1B, 0x14, 0x30, 0xF5);  // palette "outline"
constexpr Color kMuted = Color::fromBytes(0x8D, 0x99, 0xAE);           // palette "panel_edge"
constexpr Color kGold = Color::fromBytes(0xFF, 0xC9, 0x3C);            // palette "gold"
constexpr float kBarWidth = 480, kBarHeight = 34, kBarY = 96;
// Float sums of frame times land a hair off whole seconds.
constexpr double kEpsilon = 1e-6;

// Creates the object in the parent's own world and returns its rect; label and image go through
// here and add their component to the same object.
ui::RectTransform& child(GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                         Vec2 size) {
  GameObject& o = parent.world().createObject(name, &parent);
  auto& rt = o.addComponent<ui::RectTransform>();
  rt.place(anchor, position, size);
  return rt;
}

ui::Label& label(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 int fontSize, Color color) {
  auto& l = child(parent, name, anchor, position, size).gameObject().addComponent<ui::Label>();
  l.setFontSize(fontSize);
  l.setAlignment(TextAnchor::MiddleCenter);
  l.setWrap(false);
  l.setColor(color);
  return l;
}

ui::Image& image(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 const char* sprite, ui::Image::Type type = ui::Image::Type::Simple) {
  auto& i = child(parent, name, anchor, position, size)
                .gameObject()
                .addComponent<ui::Image>(Sprite(sprite));
  i.setType(type);
  // Pictures made here take no taps. The backdrop and the close button's own image are added
  // without this helper, so they keep the component's default.
  i.setRaycastTarget(false);
  return i;
}

}  // namespace

AdOverlay::AdOverlay(std::shared_ptr<WindowAdPresentation> source) : source_(std::move(source)) {}

std::optional<AdFormat> AdOverlay::format() const {
  if (!current_) return std::nullopt;
  return current_->format;
}

double AdOverlay::secondsLeft() const {
  if (!current_) return 0;
  // Ten frames of 0.1 add up to 0.9999999999999999, which would leave a 1 second ad unfinished by
  // about 1e-16; anything up to kEpsilon counts as 0.
  const double left = current_->seconds - elapsed_;
  return left > kEpsilon ? left : 0;
}

bool AdOverlay::canClose() const {
  // The test of current_ comes first because secondsLeft also returns 0 when nothing is shown,
  // which would otherwise read as a finished ad.
  return current_ && (current_->format == AdFormat::Interstitial || secondsLeft() <= 0);
}

void AdOverlay::close() {
  if (!canClose()) return;
  // Must be read before current_ is reset: without an ad secondsLeft is 0, and an early close
  // would count as watched.
  const bool watchedToEnd = secondsLeft() <= 0;
  // The ad is moved out and current_ emptied before finish runs the callback, so a close() made
  // from inside it returns at canClose.
  WindowAdPresentation::Show show = std::move(*current_);
  current_.reset();
  if (GameObject* screen = screen_.get()) screen->setActive(false);
  source_->finish(show, watchedToEnd);
}

void AdOverlay::onCreate() {
  build();
}

void AdOverlay::onUpdate() {
  if (current_) {
    elapsed_ += time().unscaledDeltaTime;
  } else {
    current_ = source_->takeNext();
    if (!current_) return;
    // The frame that takes the ad adds no time; counting starts with the next update.
    elapsed_ = 0;
    if (ui::Label* kind = kind_.get())
      kind->setText(current_->format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial ad");
    if (GameObject* screen = screen_.get()) screen->setActive(true);
  }
  refresh();
}

void AdOverlay::onDestroy() {
  if (current_) {
    // The ad on screen has already left the queue, so detach would not close it; it has to be
    // finished here.
    WindowAdPresentation::Show show = std::move(*current_);
    current_.reset();
    source_->finish(show, false);
  }
  source_->detach();
}

// Needs an ad in current_, which it reads without a test; onUpdate calls it only when there is
// one.
void AdOverlay::refresh() {
  const double left = secondsLeft();
  if (ui::Label* text = countDown_.get()) {
    // Rounded up, so 4.2 s left shows 5 and the last fraction shows 1. Taking kEpsilon off first
    // keeps 3.0000001 from showing 4.
    const int whole = static_cast<int>(std::ceil(left - kEpsilon));
    if (left <= 0)
      text->setText("Ad finished");
    else if (current_->format == AdFormat::Rewarded)
      text->setText(fmt::format("Reward in {} s", whole));
    else
      text->setText(fmt::format("Ad ends in {} s", whole));
  }
  if (ui::Image* bar = bar_.get()) {
    // For a 5 s ad after 2 s, left is 3, done is 0.4 and the bar is 192 wide. An ad of no length
    // gets a full bar instead of a division by zero. The bar first appears at 34/480 of the time,
    // about 0.35 s into 5 s.
    const float done =
        current_->seconds > 0 ? static_cast<float>(1 - left / current_->seconds) : 1.0f;
    // Narrower than its two rounded ends the bar would fold over itself.
    bar->gameObject().setActive(done * kBarWidth >= kBarHeight);
    bar->rectTransform()->setSizeDelta({done * kBarWidth, kBarHeight});
  }
  const bool closable = canClose();
  if (ui::Button* button = close_.get()) button->setInteractable(closable);
  if (ui::Image* icon = closeIcon_.get())
    icon->setColor(Color::white().withAlpha(closable ? 1 : 0.4f));
}

void AdOverlay::build() {
  GameObject& host = gameObject();
  auto& canvas = host.addComponent<ui::Canvas>();
  canvas.setSortingOrder(kSortingOrder);
  canvas.setMatchWidthOrHeight(0.5f);
  host.addComponent<ui::RectTransform>();

  GameObject& screen = world().createObject("Screen", &host);
  screen.addComponent<ui::RectTransform>().stretch();
  // A blank sprite: the backdrop is its colour; it catches the taps meant for the game below.
  screen.addComponent<ui::Image>().setColor(kBackdrop);
  screen_ = &screen;

  GameObject& card =
      image(screen, "Card", {0.5f, 0.5f}, {0, 40}, {600, 460}, "popup", ui::Image::Type::Sliced)
          .gameObject();
  label(card, "Heading", {0.5f, 1}, {0, -62}, {520, 40}, 26, kMuted).setText("Advertisement");
  auto& kind = label(card, "Kind", {0.5f, 1}, {0, -138}, {540, 72}, 52, kGold);
  kind.setFont(kTitleFont);
  kind_ = &kind;
  countDown_ = &label(card, "CountDown", {0.5f, 0.5f}, {0, -24}, {540, 60}, 36, Color::white());
  image(card, "BarBack", {0.5f, 0}, {0, kBarY}, {kBarWidth, kBarHeight}, "gauge_back",
        ui::Image::Type::Sliced);
  // The bar grows from the left, sliced so that its rounded ends keep their shape.
  auto& bar = image(card, "Bar", {0.5f, 0}, {-kBarWidth / 2, kBarY}, {0, kBarHeight}, "gauge_fill",
                    ui::Image::Type::Sliced);
  // With the pivot on its left edge the bar keeps that edge in place as it widens. Its x of -240
  // is half of kBarWidth, the left end of the centred BarBack.
  bar.rectTransform()->setPivot({0, 0.5f});
  bar_ = &bar;

  auto& closeRect = child(screen, "Close", {1, 1}, {-84, -84}, {104, 104});
  GameObject& closeObj = closeRect.gameObject();
  auto& closeImage = closeObj.addComponent<ui::Image>(Sprite("button_round"));
  auto& button = closeObj.addComponent<ui::Button>();
  button.setTargetGraphic(&closeImage);
  button.setTransition(ui::Selectable::Transition::SpriteSwap);
  button.spriteState().pressed = Sprite("button_round_pressed");
  button.spriteState().disabled = Sprite("button_round_disabled");
  // close() checks canClose itself, so the rule holds whatever state refresh last gave the button.
  button.onClick().addListener(*this, [this] { close(); });
  close_ = &button;
  auto& icon = image(closeObj, "Icon", {0.5f, 0.5f}, {0, 0}, {56, 56}, "icon_close");
  closeIcon_ = &icon;

  // Only the child Screen is switched off. The host stays active, so onUpdate can go on asking
  // source_ for ads.
  screen.setActive(false);
}

}  // namespace eng::ads
