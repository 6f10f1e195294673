#include "ui/shop/ShopScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopViewRules.h"
#include "ui/shop/UI_Shop.h"

namespace ui {
namespace {

// The shelves stand below the lobby, far from the towers and the offers.
constexpr float kShopX = 77;
constexpr float kViewHalfHeight = 3.2f;        // the camera's orthographic size
constexpr float kUnitsPerCanvasUnit = 0.005f;  // 200 canvas units per world unit
constexpr float kCanvasWidth = 720;
constexpr int kShelvesOrder = 6;  // over the lobby's backdrop, under the shop screen
// Where the hero rests under its parent while not walking.
constexpr eng::Vec3 kHeroRest{0, 0.163116f, 0};

// Places the hero's picture on the shelves where the hero stands in the world, facing as it
// faces.
class ShelfHeroView : public eng::Component {
 public:
  eng::Handle<eng::GameObject> hero, picture;
  eng::Handle<eng::ui::Canvas> shelves;

 protected:
  void onLateUpdate() override {
    const eng::GameObject* h = hero.get();
    eng::GameObject* p = picture.get();
    const eng::ui::Canvas* c = shelves.get();
    if (!h || !p || !c) return;
    const eng::Vec3 at = h->transform().position();
    const eng::Vec3 origin = c->transform().position();
    const eng::Vec2 size = c->size();
    auto& rect = eng::ui::rectOf(*p);
    rect.setAnchoredPosition({(at.x - origin.x) / kUnitsPerCanvasUnit + size.x / 2,
                              (at.y - origin.y) / kUnitsPerCanvasUnit + size.y / 2});
    const float facing = h->transform().localScale().x < 0 ? -1.0f : 1.0f;
    p->transform().setLocalScale({facing, 1, 1});
  }
};

}  // namespace

UI_Shop* BuildShopView(eng::World& world, UIManager& manager) {
  const float top = shop::kShopHeight.front() + kViewHalfHeight;
  const float bottom = shop::kShopHeight.back() - kViewHalfHeight;
  const int lobbyLayer = eng::layers::byName("Lobby");

  eng::GameObject& camObject = world.createObject("cam_BG");
  camObject.transform().setPosition({kShopX, 0, -10});
  auto& camera = camObject.addComponent<eng::Camera>();
  camera.setOrthographicSize(kViewHalfHeight);
  camera.setDepth(-5);
  camera.setCullingMask(eng::layers::mask(lobbyLayer));
  camera.setClearFlags(eng::Camera::Clear::Nothing);
  // Only while the view is open or gliding.
  camObject.setActive(false);
  manager.ts_Background_Camera = &camObject;

  eng::GameObject& background = world.createObject("obj_Background_Shop");
  background.transform().setPosition({kShopX, (top + bottom) / 2, 0});
  background.setActive(false);
  manager.obj_Background_Shop = &background;

  // The lobby hero of the shop view: a world position the sequences move, shown on the shelves.
  eng::GameObject& rest = world.createObject("obj_Shop_CharacterParent", &background);
  rest.transform().setPosition({kShopX, shop::kShopHeight.front(), 0});
  eng::GameObject& hero = world.createObject("ts_Character", &rest);
  hero.transform().setLocalPosition(kHeroRest);
  manager.ts_Character = &hero;
  manager.ani_Character =
      &hero.addComponent<eng::Animator>(eng::AnimatorController::load("shop_hero"));

  UI_Shop* screen = nullptr;
  std::string error;
  eng::GameObject& shelvesObject = world.createObject("shop_shelves", &background);
  auto& shelves = shelvesObject.addComponent<Screen>();
  if (!shelves.Build("shop_shelves", kShelvesOrder, error)) {
    eng::log::error("UI: {}", error);
    return nullptr;
  }
  auto* canvas = shelvesObject.getComponent<eng::ui::Canvas>();
  canvas->setWorldSpace(camera, {kCanvasWidth, (top - bottom) / kUnitsPerCanvasUnit},
                        kUnitsPerCanvasUnit);
  manager.AttachScreen(shelves);
  auto& view = background.addComponent<ShelfHeroView>();
  view.hero = &hero;
  view.picture = shelves.layout().object("image_Shop_Character");
  view.shelves = canvas;

  eng::GameObject& screenObject = world.createObject("shop", &manager.gameObject());
  screen = &screenObject.addComponent<UI_Shop>();
  if (!screen->Build("shop", UI_Shop::kSortingOrder, error)) {
    eng::log::error("UI: {}", error);
    return nullptr;
  }
  manager.AttachScreen(*screen);
  screen->BindShelves(shelves.layout());
  manager.uI_Shop = screen;
  manager.obj_UI_Shop = screen->layout().object("panel_Shop");
  manager.obj_Shop_BackButton = screen->layout().object("button_Shop_Back");
  if (eng::ui::Button* back = screen->layout().button("button_Shop_Back"))
    back->onClick().addListener(manager, [&manager] { manager.Click_Shop_Back(); });
  return screen;
}

}  // namespace ui
