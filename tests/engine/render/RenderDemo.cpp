/*
 * Fills a world with one fixed scene, so that a single picture exercises sprites, particles, a
 * line, world text, two cameras and the UI. The world objects come first, then a director that
 * holds handles to the burst and the beam and drives both from its update, then the boss camera
 * and the canvas. What stays active afterwards from this code is the director's update and the
 * button's click listener. Tests find some objects by their path, so names and parents matter.
 */
#include "RenderDemo.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace eng::demo {
namespace {

// Joins two ends that hold no reference to each other: the boss camera renders into the texture of
// this name and the RawImage shows it, so both must use the same string.
constexpr const char* kBossPreview = "BossPreview";

// Returns the renderer so that a caller can add a setting, as Monster2 does with its flip. Within
// the Floor layer, walls and ground use order 0, floor tiles 1 and the pillar 2.
SpriteRenderer& sprite(World& w, const char* name, const char* spriteName, Vec3 pos,
                       const char* layer, int order = 0, Vec3 scale = Vec3::one()) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  o.transform().setLocalScale(scale);
  auto& sr = o.addComponent<SpriteRenderer>(Sprite(spriteName));
  sr.setSortingLayer(layer);
  sr.setSortingOrder(order);
  return sr;
}

// Moves the demo along: a burst at a fixed frame, the beam's texture scrolling.
class DemoDirector final : public Component {
 public:
  // Each update asks these handles for the component again; a null or a component of another type
  // skips that effect.
  Handle<Component> burst, beam;

 protected:
  void onUpdate() override {
    ++frames_;
    // The count goes up before this test, so the burst fires in the 18th update, and the equality
    // makes it fire once. Counting updates, not seconds, keeps it on the same frame whatever the
    // delta time.
    if (frames_ == 18)
      if (auto* ps = dynamic_cast<ParticleSystem*>(burst.get())) ps->emit(40);
    // Scaling by the delta keeps the scroll at 2 a second at any frame rate: a delta of 0.02
    // lowers the offset by 0.04.
    if (auto* lr = dynamic_cast<LineRenderer*>(beam.get()))
      lr->setTextureOffset({lr->textureOffset().x - time().deltaTime * 2, 0});
  }

 private:
  int frames_ = 0;
};

// Anchors are fractions of the parent with y growing upward, so {0, 1} is the top left and {1, 0}
// the bottom right; from a top anchor, a negative y in pos moves down. The caller adds its image
// or label to the object afterwards.
ui::RectTransform& uiObject(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                            Vec2 size) {
  GameObject& o = w.createObject(name, &parent);
  auto& rt = o.addComponent<ui::RectTransform>();
  rt.place(anchor, pos, size);
  return rt;
}

ui::Label& label(World& w, GameObject& parent, const char* name, std::string text, Vec2 anchor,
                 Vec2 pos, Vec2 size, int fontSize, TextAnchor align = TextAnchor::MiddleCenter) {
  auto& rt = uiObject(w, parent, name, anchor, pos, size);
  auto& l = rt.gameObject().addComponent<ui::Label>(std::move(text));
  l.setFontSize(fontSize);
  l.setAlignment(align);
  return l;
}

}  // namespace

void buildRenderDemo(World& w) {
  // --- World ---------------------------------------------------------------------------------
  GameObject& camObj = w.createObject("Main Camera");
  // Camera::main looks for this tag; the boss camera stays untagged, so it cannot be picked
  // instead.
  camObj.setTag(Camera::kMainTag);
  camObj.transform().setPosition({0, 0, -10});
  auto& cam = camObj.addComponent<Camera>();
  // This is half the height of the view: 12.8 units from top to bottom, or 100 pixels a unit on a
  // screen 1280 high. At 720 wide, the view spans x from -3.6 to 3.6.
  cam.setOrthographicSize(6.4f);
  cam.setBackgroundColor(Color::fromBytes(0x7E, 0xC8, 0xE3));

  sprite(w, "Sky", "sky", {0, 2, 5}, "Background", 0, {6, 7, 1});
  sprite(w, "Cloud", "cloud", {-1.8f, 3.2f, 4}, "Background", 1, {1.6f, 1.6f, 1});
  sprite(w, "Cloud2", "cloud", {2.0f, 2.4f, 4}, "Background", 1, {1.2f, 1.2f, 1});
  for (int i = 0; i < 6; ++i) {
    sprite(w, "Wall", "wall_tile", {-3.2f + 1.28f * static_cast<float>(i), -0.2f, 3}, "Floor", 0);
    sprite(w, "Floor", "floor_tile", {-3.2f + 1.28f * static_cast<float>(i), -2.9f, 2}, "Floor", 1,
           {1, 1.6f, 1});
    sprite(w, "Ground", "ground", {-3.2f + 1.28f * static_cast<float>(i), -5.5f, 2}, "Floor", 0,
           {1, 2.5f, 1});
  }
  sprite(w, "Pillar", "pillar", {-3.3f, -2.1f, 1}, "Floor", 2, {1.2f, 2.2f, 1});
  sprite(w, "Hero", "hero", {-2.3f, -2.1f, 0}, "Character", 0, {1.2f, 1.2f, 1});
  sprite(w, "Monster1", "monster", {0.0f, -2.1f, 0}, "Character", 0);
  sprite(w, "Monster2", "monster", {1.1f, -2.1f, 0.1f}, "Character", 0).setFlipX(true);
  sprite(w, "Elite", "elite", {2.4f, -2.1f, 0.2f}, "Character", 0);
  sprite(w, "Chest", "chest", {-1.2f, -3.35f, 0}, "Foreground", 0);
  sprite(w, "Skull", "skull", {0.0f, -3.0f, 0}, "Foreground", 0);
  sprite(w, "GoldSkull", "skull_gold", {0.7f, -3.0f, 0}, "Foreground", 0);
  sprite(w, "Soul", "soul", {1.4f, -3.0f, 0}, "Foreground", 0);
  sprite(w, "Key", "key", {2.1f, -3.0f, 0}, "Foreground", 0);
  // No drawing has this name, so the placeholder appears and one message is logged, which the
  // picture test counts.
  sprite(w, "Missing", "no_such_sprite", {2.9f, -3.0f, 0}, "Foreground", 0, {0.6f, 0.6f, 1});

  GameObject& burstObj = w.createObject("HitBurst");
  burstObj.transform().setPosition({0.3f, -1.3f, -1});
  auto& burst = burstObj.addComponent<ParticleSystem>();
  burst.usePreset("hit_burst");
  burst.setSortingLayer("Effect");

  GameObject& beamObj = w.createObject("Beam");
  auto& beam = beamObj.addComponent<LineRenderer>();
  beam.setPositions({{-1.6f, -1.4f, 0}, {0.4f, -0.6f, 0}, {2.4f, -1.2f, 0}});
  beam.setWidth(0.3f, 0.5f);
  beam.setSprite(Sprite("beam"));
  // The three points make a path about 4.24 units long, or about 5.3 tile lengths of 0.8. The
  // director scrolls the texture along it through the offset.
  beam.setTextureMode(LineRenderer::TextureMode::Tile);
  beam.setTileLength(0.8f);
  beam.setSortingLayer("Effect");
  beam.setSortingOrder(-1);

  GameObject& dmg = w.createObject("Damage");
  dmg.transform().setPosition({0.0f, -0.2f, 0});
  auto& tm = dmg.addComponent<TextMesh>("<color=#FFE066>1,234</color>");
  tm.setFontSize(48);
  tm.setSortingLayer("Effect");
  tm.setSortingOrder(500);
  GameObject& crit = w.createObject("Critical");
  crit.transform().setPosition({1.7f, 0.3f, 0});
  auto& ctm = crit.addComponent<TextMesh>("<color=red>CRITICAL</color> 9,999");
  ctm.setFontSize(40);
  ctm.setSortingLayer("Effect");

  auto& director = w.createObject("Director").addComponent<DemoDirector>();
  director.burst = &burst;
  director.beam = &beam;

  // The boss preview: a second camera far from the battle renders into a texture.
  sprite(w, "BossModel", "boss_T1", {100, -1.3f, 0}, "Character", 0);
  GameObject& bossCamObj = w.createObject("Boss Camera");
  bossCamObj.transform().setPosition({100, 0, -10});
  auto& bossCam = bossCamObj.addComponent<Camera>();
  // The view is 3.2 units high and, with a square texture, as wide: x from 98.4 to 101.6. That is
  // far outside the main view, so neither camera shows the other's sprites.
  bossCam.setOrthographicSize(1.6f);
  bossCam.setBackgroundColor(Color::fromBytes(0x3D, 0x40, 0x5B));
  bossCam.setTargetTexture(kBossPreview, 256, 256);
  // Cameras sort by ascending depth, so -1 puts this one ahead of the main camera, which keeps the
  // default.
  bossCam.setDepth(-1);

  // --- UI --------------------------------------------------------------------------------------
  GameObject& canvasObj = w.createObject("Canvas");
  canvasObj.setLayer(5);
  auto& canvas = canvasObj.addComponent<ui::Canvas>();
  canvas.setMatchWidthOrHeight(0.5f);
  canvasObj.addComponent<ui::RectTransform>();

  // Stretched across the top so narrow canvases (tall phones) keep it on screen.
  auto& top = uiObject(w, canvasObj, "TopPanel", {0.5f, 1}, {0, -150}, {-40, 260});
  // Replaces the single anchor point from uiObject with the whole top edge. The panel's width of
  // -40 is then relative to its parent: a canvas 720 wide gives a panel of 680.
  top.setAnchors({0, 1}, {1, 1});
  auto& topImg = top.gameObject().addComponent<ui::Image>(Sprite("panel"));
  topImg.setType(ui::Image::Type::Sliced);
  topImg.setRaycastTarget(false);
  label(w, top.gameObject(), "Title", "다섯 개의 탑  <color=#FFC93C>Five Towers</color>", {0.5f, 1},
        {0, -45}, {640, 60}, 40);
  label(w, top.gameObject(), "Colors",
        "<color=green>초록 green</color>  <color=red>빨강 red</color>  <color=white>하양 "
        "white</color>",
        {0.5f, 1}, {0, -105}, {640, 44}, 28);
  label(w, top.gameObject(), "Wrapped",
        "긴 문장은 상자 안에서 줄이 바뀝니다. Long lines wrap inside their box and keep their "
        "<color=#6FE3FF>colour tags</color> across the break.",
        {0.5f, 0}, {0, 60}, {620, 90}, 24, TextAnchor::UpperLeft);

  // Icons, hearts and gauges along the left.
  const char* icons[] = {"icon_sword", "icon_shield", "icon_armor", "icon_chest", "icon_talent"};
  for (int i = 0; i < 5; ++i) {
    auto& r = uiObject(w, canvasObj, "Icon", {0, 1}, {60.0f + 92.0f * static_cast<float>(i), -330},
                       {80, 80});
    r.gameObject().addComponent<ui::Image>(Sprite(icons[i]));
  }
  for (int i = 0; i < 3; ++i) {
    auto& r = uiObject(w, canvasObj, "Heart", {0, 1}, {60.0f + 52.0f * static_cast<float>(i), -400},
                       {44, 44});
    r.gameObject().addComponent<ui::Image>(Sprite(i < 2 ? "heart" : "heart_empty"));
  }
  auto& gaugeBack = uiObject(w, canvasObj, "GaugeBack", {0, 1}, {330, -400}, {240, 30});
  gaugeBack.gameObject()
      .addComponent<ui::Image>(Sprite("gauge_back"))
      .setType(ui::Image::Type::Sliced);
  // Has the same place and size as the back, and is created after it so that the fill lies on top.
  auto& gauge = uiObject(w, canvasObj, "Gauge", {0, 1}, {330, -400}, {240, 30});
  auto& gaugeImg = gauge.gameObject().addComponent<ui::Image>(Sprite("gauge_fill"));
  gaugeImg.setType(ui::Image::Type::Filled);
  gaugeImg.setFillAmount(0.65f);
  auto& cool = uiObject(w, canvasObj, "Cooldown", {0, 1}, {530, -360}, {100, 100});
  cool.gameObject().addComponent<ui::Image>(Sprite("button_round"));
  // The disabled picture covers 35 percent of the round button as a sector, and its alpha of 0.85
  // lets the button show through.
  auto& coolTop = uiObject(w, canvasObj, "CooldownFill", {0, 1}, {530, -360}, {100, 100});
  auto& coolImg = coolTop.gameObject().addComponent<ui::Image>(Sprite("button_round_disabled"));
  coolImg.setType(ui::Image::Type::Filled);
  coolImg.setFillMethod(ui::Image::FillMethod::Radial360);
  coolImg.setFillOrigin(2);
  coolImg.setFillAmount(0.35f);
  coolImg.setColor({1, 1, 1, 0.85f});
  // The centres fall at x 574, 610 and 646; the first two bubbles are full and the last is empty.
  for (int i = 0; i < 3; ++i) {
    auto& r = uiObject(w, canvasObj, "Bubble", {0, 1},
                       {610.0f + 36.0f * static_cast<float>(i) - 36, -430}, {32, 32});
    r.gameObject().addComponent<ui::Image>(Sprite(i < 2 ? "bubble_full" : "bubble_empty"));
  }

  // The boss preview in a frame.
  auto& frame = uiObject(w, canvasObj, "BossFrame", {1, 0}, {-150, 170}, {260, 300});
  frame.gameObject().addComponent<ui::Image>(Sprite("popup")).setType(ui::Image::Type::Sliced);
  auto& preview =
      uiObject(w, frame.gameObject(), "BossPreview", {0.5f, 0.5f}, {0, -14}, {220, 220});
  preview.gameObject().addComponent<ui::RawImage>(kBossPreview);
  label(w, frame.gameObject(), "BossName", "보스 <color=#FF4B6E>T1</color>", {0.5f, 1}, {0, -26},
        {240, 36}, 26);

  // A button that reacts: tinted while held, counting clicks, with a click sound.
  auto& btnRt = uiObject(w, canvasObj, "TapButton", {0, 0}, {190, 130}, {300, 110});
  GameObject& btnObj = btnRt.gameObject();
  auto& btnImg = btnObj.addComponent<ui::Image>(Sprite("button"));
  btnImg.setType(ui::Image::Type::Sliced);
  auto& button = btnObj.addComponent<ui::Button>();
  button.setTransition(ui::Selectable::Transition::SpriteSwap);
  button.spriteState().pressed = Sprite("button_pressed");
  button.spriteState().disabled = Sprite("button_disabled");
  auto& btnLabel =
      label(w, btnObj, "Text", "눌러 보세요 · Tap me", {0.5f, 0.5f}, {0, 4}, {280, 90}, 30);
  auto& click = btnObj.addComponent<AudioSource>();
  click.setClip("ui_btn_click");
  // This local only seeds the listener's copy and stays 0. The running count lives inside the
  // closure, which is why the lambda is mutable: the first click shows 1.
  int clicks = 0;
  // The listener outlives this function, so it keeps handles and looks both components up on each
  // click. If one is gone, the other still reacts.
  button.onClick().addListener(btnObj, [text = Handle<Component>(&btnLabel),
                                        sound = Handle<Component>(&click), clicks]() mutable {
    ++clicks;
    if (auto* l = dynamic_cast<ui::Label*>(text.get()))
      l->setText(fmt::format("<color=#FFE066>{}</color>번 눌림 · clicked", clicks));
    if (auto* a = dynamic_cast<AudioSource*>(sound.get())) a->play();
  });
}

}  // namespace eng::demo
