/*
 * Builds the scene objects the SDK runs on: the promotion and session objects, one canvas with the
 * image, slide and privacy popups, and the opener of the privacy window. BuildSdkSet() makes the
 * root objects through kept() and passes the canvas to the popup builders, which put their widgets
 * together with the small helpers at the top. Much of the work is wiring: popups, loaders and
 * tweens refer to one another, so the order of creation matters. Once its scene has loaded,
 * PrivacyOpener opens the privacy window a single time.
 */
#include "DemoScene/Script/SdkSet.h"

#include <string>

#include "Cache/TextureLoader.h"
#include "Privacy/PrivacyPopup.h"
#include "Privacy/RedirectToSettings.h"
#include "Privacy/ScrollToTop.h"
#include "Privacy/TextLoader.h"
#include "Privacy/TurnOnOffWindow.h"
#include "Promotion/CrossPromotion.h"
#include "Promotion/CrossPromotionUIEventHandler.h"
#include "Promotion/Interstitial.h"
#include "Promotion/TargetFrameControl.h"
#include "Promotion/TextureLifeCycle.h"
#include "Session/SessionObjects.h"
#include "Tracking/TrackingEventBridge.h"
#include "Tween/Tweens.h"
#include "Utilities/Logger.h"
#include "View/ButtonEventBinder.h"
#include "View/CanvasScaler.h"
#include "View/CenterOnChild.h"
#include "View/ContentWidth.h"
#include "View/Hider.h"
#include "View/NavigationView.h"
#include "View/OverlayCenterXAlphaMax.h"
#include "View/PromotionViews.h"
#include "View/ScrollSnapper.h"
#include "View/SlideToFirst.h"
#include "View/SlideView.h"
#include "View/SlideViewRelay.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvex {

namespace ui = eng::ui;
namespace Tw = Tween;

namespace {

// Above the game's own screens.
constexpr int kCanvasOrder = 100;
// White with zero alpha, so fading a picture from this to white changes its opacity and leaves its
// colours alone.
constexpr eng::Color kClear{1, 1, 1, 0};
constexpr eng::Color kShade{0, 0, 0, 0.75f};

// Makes a root object that survives scene loads. Children are created under such a root with
// createObject and need no call of their own.
eng::GameObject& kept(eng::World& world, const char* name) {
  eng::GameObject& o = world.createObject(name);
  world.keepAcrossScenes(o);
  return o;
}

ui::Label& label(eng::World& world, eng::GameObject& parent, const char* name, std::string text,
                 int size) {
  eng::GameObject& o = world.createObject(name, &parent);
  // The label fills its parent by default, which suits button texts. Callers that want another
  // spot call place() on its rectangle afterwards.
  ui::rectOf(o).stretch();
  auto& l = o.addComponent<ui::Label>(std::move(text));
  l.setFontSize(size);
  l.setAlignment(eng::TextAnchor::MiddleCenter);
  return l;
}

// A rounded panel of one colour.
ui::Image& panel(eng::GameObject& o, const eng::Color& c) {
  auto& image = o.addComponent<ui::Image>();
  image.setColor(c);
  return image;
}

ui::Button& button(eng::World& world, eng::GameObject& parent, const char* name, eng::Vec2 anchor,
                   eng::Vec2 position, eng::Vec2 size, const eng::Color& c, const char* text,
                   int fontSize) {
  eng::GameObject& o = world.createObject(name, &parent);
  ui::rectOf(o).place(anchor, position, size);
  panel(o, c);
  auto& b = o.addComponent<ui::Button>();
  // The text ignores taps, so a touch on the letters reaches the button behind them.
  label(world, o, "Text", text, fontSize).setRaycastTarget(false);
  return b;
}

// Adds a colour tween without starting it and returns it, so the caller can set a delay or keep a
// pointer to it.
Tw::ColorTween& fade(eng::GameObject& o, const eng::Color& from, const eng::Color& to,
                     float duration, bool cascade = false) {
  auto& t = o.addComponent<Tw::ColorTween>();
  t.fromColor = from;
  t.toColor = to;
  t.duration = duration;
  // Runs on unscaled time, so a popup still animates while the game is paused with a time scale of
  // zero.
  t.ignoreTimeScale = true;
  t.cascadeColor = cascade;
  t.animCurve = eng::ease::outQuad;
  return t;
}

Tw::ScaleTween& grow(eng::GameObject& o, eng::Vec3 from, float duration) {
  auto& t = o.addComponent<Tw::ScaleTween>();
  t.fromScale = from;
  t.toScale = {1, 1, 1};
  t.duration = duration;
  t.ignoreTimeScale = true;
  // This curve runs a little past full size before it settles at 1, which gives the popups their
  // bounce.
  t.animCurve = eng::ease::outBack;
  return t;
}

// The backdrop of a promotion popup, drawn under its pictures.
void promotionBackdrop(eng::World& world, eng::GameObject& popup, PromotionType type) {
  eng::GameObject& o = world.createObject("Background", &popup);
  ui::rectOf(o).stretch();
  // Starts invisible and stays so until the tween darkens it to 75 percent black.
  o.addComponent<ui::Image>().setColor(kClear);
  auto& tween = fade(o, {0, 0, 0, 0}, kShade, 0.25f);
  auto& view = o.addComponent<View::BackgroundView>();
  view.type = type;
  view.colorTween = &tween;
}

// The close button of a promotion popup, at the top right of the screen.
void promotionClose(eng::World& world, eng::GameObject& parent, PromotionType type) {
  ui::Button& b = button(world, parent, "Close", {1, 1}, {-110, -130}, {150, 150},
                         {0.1f, 0.1f, 0.12f, 0.85f}, "X", 72);
  eng::GameObject& o = b.gameObject();
  // Grows from nothing: its label is not faded, so it stays unseen until the popup shows.
  grow(o, {0, 0, 1}, 0.25f).startDelay = 0.2f;
  // The tween waits before it starts, so its start scale is also set by hand; otherwise the button
  // would stand at full size until then.
  o.transform().setLocalScale({0, 0, 1});
  fade(o, {1, 1, 1, 0}, {0.1f, 0.1f, 0.12f, 0.85f}, 0.25f, true).startDelay = 0.2f;
  auto& view = o.addComponent<View::ButtonView>();
  view.type = type;
  // Both orientations get the position and size already passed to button() above, so a change
  // there has to be repeated here.
  view.verticalInitPos = view.horizontalInitPos = {-110, -130};
  view.verticalInitSize = view.horizontalInitSize = {150, 150};
  o.addComponent<XButtonEventBinder>();
}

// Builds the single-picture popup: backdrop first, then the picture, then the close button, so
// that each is drawn over the one before. The picture object carries its own loader, tweens and
// button, which makes the whole picture the tap area.
void buildImagePopup(eng::World& world, eng::GameObject& canvas) {
  eng::GameObject& popup = world.createObject("TypeImage", &canvas);
  ui::rectOf(popup).stretch();
  popup.addComponent<View::Hider>().type = PromotionType::IMAGE;
  promotionBackdrop(world, popup, PromotionType::IMAGE);

  eng::GameObject& picture = world.createObject("Picture", &popup);
  ui::rectOf(picture).place({0.5f, 0.5f}, {0, 0}, {1000, 1500});
  // Clear until a texture is there; the fade below brings it to white, which shows the picture in
  // its own colours.
  picture.addComponent<ui::RawImage>().setColor(kClear);
  picture.addComponent<TextureLoader>();
  grow(picture, {0.85f, 0.85f, 1}, 0.3f);
  fade(picture, kClear, eng::Color::white(), 0.3f);
  auto& view = picture.addComponent<View::ImageView>();
  // The vertical size repeats the one placed above. The horizontal one is 70 percent of it, 700 by
  // 1050, so the picture keeps its 2:3 shape when the screen turns.
  view.verticalInitSize = {1000, 1500};
  view.horizontalInitSize = {700, 1050};
  picture.addComponent<ui::Button>();
  picture.addComponent<CheckButtonEventBinder>().type = PromotionType::IMAGE;
  promotionClose(world, popup, PromotionType::IMAGE);
}

// One slide of the slide promotion: its picture, loader, tweens, fade by the centre and button.
void buildSlide(eng::GameObject& slide) {
  // Sets the size and no position; the placing is left to the code that creates the slide.
  ui::rectOf(slide).setSizeDelta({1000, 1500});
  auto& raw = slide.addComponent<ui::RawImage>();
  raw.setColor(kClear);
  slide.addComponent<TextureLoader>();
  grow(slide, {0.85f, 0.85f, 1}, 0.3f);
  fade(slide, kClear, eng::Color::white(), 0.3f);
  // The fade by distance from the centre acts on this slide's own picture, so the raw image has to
  // exist first.
  slide.addComponent<View::OverlayCenterXAlphaMax>().target = {&raw};
  slide.addComponent<ui::Button>();
}

void buildDot(eng::World& world, eng::GameObject& dot) {
  (void)world;
  ui::rectOf(dot).setSizeDelta({24, 24});
  dot.addComponent<ui::Image>(eng::Sprite("particle_dot")).setColor(kClear);
}

// Builds the sliding popup from three siblings over the backdrop: a viewport with the scrolling
// strip, a holder for the slides and a row of dots. Slides and dots are not created here; their
// generators receive a function that dresses one object, because their number is not known at this
// point.
void buildSlidePopup(eng::World& world, eng::GameObject& canvas) {
  eng::GameObject& popup = world.createObject("TypeSlide", &canvas);
  ui::rectOf(popup).stretch();
  popup.addComponent<View::Hider>().type = PromotionType::SLIDE;
  promotionBackdrop(world, popup, PromotionType::SLIDE);
  popup.addComponent<View::CenterOnChild>();

  // The strip scrolls sideways; its left edge is the snap points' origin.
  eng::GameObject& viewport = world.createObject("Viewport", &popup);
  ui::rectOf(viewport).stretch();
  viewport.addComponent<ui::RectMask2D>();
  eng::GameObject& content = world.createObject("Content", &viewport);
  ui::rectOf(content).place({0, 0.5f}, {0, 0}, {1250, 300});
  content.addComponent<View::ContentWidth>();
  content.addComponent<View::ScrollSnapper>();
  auto& scroll = viewport.addComponent<ui::ScrollRect>();
  scroll.horizontal = true;
  // Sideways movement without inertia: the strip does not drift on by itself after a drag ends.
  scroll.vertical = false;
  scroll.inertia = false;
  scroll.setContent(&ui::rectOf(content));
  viewport.addComponent<View::SlideToFirst>();
  viewport.addComponent<View::SlideViewRelay>();

  eng::GameObject& slides = world.createObject("Slides", &popup);
  // The slides' holder lies beside the viewport and not inside it, so the viewport's mask does not
  // clip the slides.
  ui::rectOf(slides).stretch();
  slides.addComponent<View::SlideViewGenerator>().slideTemplate = buildSlide;

  eng::GameObject& dots = world.createObject("Navigation", &popup);
  ui::rectOf(dots).place({0.5f, 0}, {0, 220}, {400, 40});
  // The world is captured by reference. The generator is a component of an object in that same
  // world, so the reference lasts as long as the generator does.
  dots.addComponent<View::NavigationGenerator>().dotTemplate = [&world](eng::GameObject& dot) {
    buildDot(world, dot);
  };
  promotionClose(world, popup, PromotionType::SLIDE);
}

// Builds the privacy popup with its three windows: the policy text, the wait window and the
// settings guide. The popup component sits on the root and is given pointers to the parts it
// drives, so a part that is replaced here must be assigned to its field again. The text and wait
// windows are switched off at the end of their own sections.
void buildPrivacyPopup(eng::World& world, eng::GameObject& canvas, eng::GameObject& thirdParties) {
  eng::GameObject& root = world.createObject("PrivacyPopup", &canvas);
  ui::rectOf(root).stretch();
  auto& popup = root.addComponent<Privacy::PrivacyPopup>();
  auto& loader = root.addComponent<Privacy::TextLoader>();
  // Popup and loader point at each other; both sit on the same object, so neither outlasts the
  // other.
  loader.privacyPopup = &popup;
  // Missing default texts are logged and the build goes on, so the popup still exists with its
  // buttons wired.
  if (const auto file = eng::resources::find("Quorvex/PrivacyDescriptions.json"))
    loader.loadDefaultDescriptions(*file);
  else
    Logger::error("Default privacy texts missing: Quorvex/PrivacyDescriptions.json");
  popup.textLoader = &loader;
  popup.thirdParties = &thirdParties;

  eng::GameObject& backdrop = world.createObject("PrivacyBackdrop", &root);
  ui::rectOf(backdrop).stretch();
  auto& shade = backdrop.addComponent<ui::Image>();
  shade.setColor({0, 0, 0, 0});
  // The shade does not take taps; it darkens the screen and leaves input to what lies beneath.
  shade.setRaycastTarget(false);
  popup.showBackgroundColorTweener = &fade(backdrop, {0, 0, 0, 0}, kShade, 0.25f);

  // The frame: the text in a scroll box, agree and decline. Off until the text shows.
  eng::GameObject& frame = world.createObject("PrivacyFrame", &root);
  ui::rectOf(frame).place({0.5f, 0.5f}, {0, 0}, {1060, 1700});
  panel(frame, {0.96f, 0.96f, 0.98f, 1});
  auto& frameScale = grow(frame, {0, 0, 1}, 0.3f);
  // Matches the tween's start scale, so the frame does not flash at full size before the tween
  // first runs.
  frame.transform().setLocalScale({0, 0, 1});
  popup.showFrameScaleTweener = &frameScale;
  ui::Label& title = label(world, frame, "PrivacyTitle", "Privacy Policy", 64);
  // Replaces the full stretch that label() gave the title with a strip hung from the frame's top
  // edge.
  ui::rectOf(title.gameObject()).place({0.5f, 1}, {0, -90}, {960, 110});
  title.setColor({0.1f, 0.1f, 0.15f, 1});

  eng::GameObject& box = world.createObject("InnerTextBox", &frame);
  ui::rectOf(box).place({0.5f, 0.5f}, {0, 40}, {960, 1260});
  panel(box, {1, 1, 1, 1});
  box.addComponent<ui::RectMask2D>();
  eng::GameObject& text = world.createObject("Description", &box);
  // Anchor and pivot are both at the top centre, so a longer text grows downwards and its first
  // line stays at the top of the box. The mask on the box cuts off what runs past it.
  ui::rectOf(text).place({0.5f, 1}, {0, 0}, {920, 1260}, {0.5f, 1});
  auto& description = text.addComponent<ui::Label>();
  description.setFontSize(34);
  description.setWrap(true);
  description.setAlignment(eng::TextAnchor::UpperLeft);
  description.setColor({0.12f, 0.12f, 0.16f, 1});
  popup.descriptionText = &description;
  // The same rectangle that the scroll box moves as its content, so the popup and the scroll box
  // act on one position.
  popup.scrollMe = &ui::rectOf(text);
  auto& scroll = box.addComponent<ui::ScrollRect>();
  scroll.setContent(&ui::rectOf(text));
  eng::GameObject& bar = world.createObject("Scrollbar", &box);
  ui::rectOf(bar).place({1, 0.5f}, {-12, 0}, {12, 1240});
  bar.addComponent<ui::Image>().setColor({0, 0, 0, 0.2f});
  popup.scrollBar = &bar.addComponent<Privacy::ScrollToTop>();

  // The button listeners below capture this handle and test it when tapped, so a popup that has
  // been destroyed is not called.
  const eng::Handle<Privacy::PrivacyPopup> self = &popup;
  button(world, frame, "PrivacyAgree", {0.5f, 0}, {220, 130}, {420, 130}, {0.22f, 0.55f, 0.95f, 1},
         "AGREE", 44)
      .onClick()
      .addListener(popup, [self] {
        if (Privacy::PrivacyPopup* p = self.get()) p->hideWindowWithAgreement();
      });
  button(world, frame, "PrivacyDisagree", {0.5f, 0}, {-220, 130}, {420, 130},
         {0.55f, 0.57f, 0.62f, 1}, "DISAGREE", 44)
      .onClick()
      .addListener(popup, [self] {
        if (Privacy::PrivacyPopup* p = self.get()) p->showWaitWindow();
      });
  // Switched off after its children and listeners are in place; the popup turns it on when there
  // is text to show.
  frame.setActive(false);

  // The wait window: back to the text, or close without agreeing.
  eng::GameObject& wait = world.createObject("PrivacyWait", &root);
  ui::rectOf(wait).place({0.5f, 0.5f}, {0, 0}, {960, 620});
  panel(wait, {0.96f, 0.96f, 0.98f, 1});
  popup.showWaitFrameScaleTweener = &grow(wait, {0, 0, 1}, 0.25f);
  popup.waitPopupGO = &wait;
  ui::Label& waitText = label(world, wait, "WaitText",
                              "Without your agreement the promotions stay off. You can read the "
                              "policy again, or close this window and be asked next time.",
                              36);
  ui::rectOf(waitText.gameObject()).place({0.5f, 1}, {0, -190}, {860, 300});
  waitText.setWrap(true);
  waitText.setColor({0.12f, 0.12f, 0.16f, 1});
  button(world, wait, "PrivacyBack", {0.5f, 0}, {-220, 110}, {400, 120}, {0.22f, 0.55f, 0.95f, 1},
         "BACK", 40)
      .onClick()
      .addListener(popup, [self] {
        Privacy::PrivacyPopup* p = self.get();
        if (!p) return;
        // The wait window is hidden before the text frame comes back, so the two are not up
        // together.
        if (eng::GameObject* w = p->waitPopupGO.get()) w->setActive(false);
        p->showFrameWindow();
      });
  button(world, wait, "PrivacyWaitClose", {0.5f, 0}, {220, 110}, {400, 120},
         {0.55f, 0.57f, 0.62f, 1}, "CLOSE", 40)
      .onClick()
      .addListener(popup, [self] {
        if (Privacy::PrivacyPopup* p = self.get()) p->closeWaitWindow();
      });
  wait.setActive(false);

  // The settings guide: asks for ad personalisation and waits until the device reports it.
  eng::GameObject& guideObject = world.createObject("TurnOnOffWindow", &root);
  ui::rectOf(guideObject).place({0.5f, 0.5f}, {0, 0}, {960, 900});
  panel(guideObject, {0.96f, 0.96f, 0.98f, 1});
  grow(guideObject, {0, 0, 1}, 0.25f);
  auto& guide = guideObject.addComponent<Privacy::TurnOnOffWindow>();
  // Makes an empty, wrapped label hung from the guide's top edge and returns its address for the
  // guide's fields. The texts are left blank here.
  const auto guideText = [&](const char* name, eng::Vec2 pos, eng::Vec2 size, int fontSize) {
    ui::Label& l = label(world, guideObject, name, "", fontSize);
    ui::rectOf(l.gameObject()).place({0.5f, 1}, pos, size);
    l.setWrap(true);
    l.setColor({0.12f, 0.12f, 0.16f, 1});
    return &l;
  };
  guide.title = guideText("GuideTitle", {0, -90}, {860, 100}, 56);
  guide.description = guideText("GuideDescription", {0, -250}, {860, 200}, 34);
  guide.instruction = guideText("GuideInstruction", {0, -450}, {860, 160}, 34);
  eng::GameObject& spinner = world.createObject("Loading", &guideObject);
  ui::rectOf(spinner).place({0.5f, 0}, {0, 300}, {80, 80});
  spinner.addComponent<ui::Image>(eng::Sprite("particle_dot")).setColor(kClear);
  guide.loading = &spinner.addComponent<Tw::RotateTween>();
  guide.privatyPopup = &popup;
  // Copies the pointer set while the wait window was built, so that section has to stay ahead of
  // this one; otherwise the guide would receive the field's earlier value.
  guide.butWaitScaleTweener = popup.showWaitFrameScaleTweener;
  popup.turnOnOffWindow = &guide;
  eng::GameObject& settings = world.createObject("GuideSettings", &guideObject);
  // The redirect component has an object of its own under the guide. The settings button's
  // listener is registered with it and reaches it through a handle.
  auto& redirect = settings.addComponent<Privacy::RedirectToSettings>();
  button(world, guideObject, "GuideOpenSettings", {0.5f, 0}, {220, 110}, {400, 120},
         {0.22f, 0.55f, 0.95f, 1}, "SETTINGS", 40)
      .onClick()
      .addListener(redirect, [r = eng::Handle<Privacy::RedirectToSettings>(&redirect)] {
        if (Privacy::RedirectToSettings* x = r.get()) x->openSettingsPage();
      });
  const eng::Handle<Privacy::TurnOnOffWindow> g = &guide;
  button(world, guideObject, "GuideBack", {0.5f, 0}, {-220, 110}, {400, 120},
         {0.55f, 0.57f, 0.62f, 1}, "BACK", 40)
      .onClick()
      .addListener(guide, [g] {
        if (Privacy::TurnOnOffWindow* x = g.get()) x->backToPreviousWindow();
      });
}

}  // namespace

// Creates the whole set and returns its promotion component, or null when a set already exists.
// The boot scene ignores the result, so building that scene again leaves the first set as it is.
CrossPromotion* BuildSdkSet(eng::World& world) {
  if (CrossPromotion::instance) return nullptr;  // the first set of the run stays
  eng::GameObject& promotionObject = kept(world, "CrossPromotion");
  auto& promotion = promotionObject.addComponent<CrossPromotion>();
  promotionObject.addComponent<CrossPromotionUIEventHandler>();
  promotionObject.addComponent<TargetFrameControl>();
  kept(world, "TextureLifeCycle").addComponent<TextureLifeCycle>();
  kept(world, "Interstitial").addComponent<Interstitial>();
  kept(world, "ViewLifeCycle").addComponent<View::ViewLifeCycle>();
  eng::GameObject& sessionRoot = kept(world, "QuorvexSession");
  // The session objects are given the promotion component and their own root, so both have to
  // exist before this call.
  buildSessionObjects(world, &promotion, &sessionRoot);
  eng::GameObject& thirdParties = kept(world, "ThirdParties");
  // Switched off before the privacy popup receives it; nothing in this function turns it on.
  thirdParties.setActive(false);
  kept(world, "TrackingEventBridge").addComponent<TrackingEventBridge>();

  eng::GameObject& canvasObject = kept(world, "QuorvexCanvas");
  ui::rectOf(canvasObject);
  canvasObject.addComponent<ui::Canvas>().setSortingOrder(kCanvasOrder);
  canvasObject.addComponent<View::CanvasScaler>();
  buildImagePopup(world, canvasObject);
  buildSlidePopup(world, canvasObject);
  // Comes after the third-party object, whose reference the popup keeps.
  buildPrivacyPopup(world, canvasObject, thirdParties);
  // The popup is found by the name given in buildPrivacyPopup(), so the two strings must stay
  // equal; with a mismatch the promotion component would be left without its popup.
  if (eng::GameObject* popup = canvasObject.find("PrivacyPopup"))
    promotion.privacyPopup = popup->getComponent<Privacy::PrivacyPopup>();

  // Added last, when the popup that it opens has been built and linked.
  kept(world, "PrivacyOpener").addComponent<PrivacyOpener>();
  return &promotion;
}

void PrivacyOpener::onCreate() {
  token_ = world().sceneLoaded.add(*this, [this](int) {
    // Scene loads with another name are passed over, and so are later loads of the right scene.
    // The flag is set before the window opens, so a scene load during that call cannot open it
    // again.
    if (opened_ || world().sceneName() != kScene) return;
    opened_ = true;
    CrossPromotion::showPrivacyWindow(true);
  });
}

void PrivacyOpener::onDestroy() {
  // The listener captures this, so it is taken off the world's event before the object goes away.
  world().sceneLoaded.remove(token_);
}

}  // namespace Quorvex
