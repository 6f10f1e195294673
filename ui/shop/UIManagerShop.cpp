// UIManager's shop view: the background camera's glide down to a shelf and back, the drag
// between shelves with its snap, and the lobby hero's walk out and in.
//
// The glide ends exactly on its height: the last frame before 1.5 s would leave the camera a
// hair short of the shelf.

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "ui/UIManager.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/shop/UI_Shop.h"

namespace ui {
namespace {

void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

void setActive(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

// Null when the handle is empty or holds some other component, so callers test the result.
UI_Shop* UIManager::shopScreen() const {
  return dynamic_cast<UI_Shop*>(uI_Shop.get());
}

void UIManager::Click_Shop() {
  play("ui_btn_click");
  OpenShopView(arrShopHeight[0]);
}

void UIManager::Click_Shop_In_Inventory() {
  const UI_Inventory* inventory = world().findComponent<UI_Inventory>(true);
  const bool pets = inventory && inventory->state == INVENTORY_STATE::PET;
  // The pet tab leads to shelf 1; another tab, or no inventory at all, leads to shelf 2.
  OpenShopView(arrShopHeight[pets ? 1 : 2]);
}

// Shows the view first, then starts the camera's glide and the hero's walk out side by side. The
// glide sets isShopping when it arrives, and UpdateShopDrag does nothing without that flag.
void UIManager::OpenShopView(float height) {
  SetMainMenu(false);
  setActive(obj_Background_Shop, true);
  setActive(obj_UI_Shop, true);
  setActive(ts_Background_Camera, true);
  if (UI_Shop* s = shopScreen()) s->Initialize();
  camShopStartHeight = 0;
  isScrolling = false;
  // Both an older glide and the new one would write the camera's position each frame, so the older
  // one must stop first.
  stopSequence(iEnumeratorMoveBackgroundPosition);
  iEnumeratorMoveBackgroundPosition = startSequence(MoveBackgroundCamPosition(height));
  stopSequence(iEnumeratorMoveCharacterInShop);
  iEnumeratorMoveCharacterInShop = startSequence(MoveCharacterInShop(false, height));
}

void UIManager::Click_Shop_Back() {
  play("ui_btn_click");
  setActive(obj_Shop_BackButton, false);
  // The same button also leaves the collection. Outside the shop it only calls the hideCollection
  // handler, if one is set.
  if (!isShopping) {
    if (hideCollection)
      hideCollection();
    else
      eng::log::debug("UIManager: Click_Shop_Back: no collection to hide");
    return;
  }
  // Cleared before the glide starts, so a drag can't pull the camera while it travels home. The
  // snap is stopped for the same reason.
  isShopping = false;
  isScrolling = false;
  stopSequence(iEnumeratorBackgroundCameraMovePosition);
  stopSequence(iEnumeratorMoveBackgroundPosition);
  // Height 0 stands for the way home: on arrival the glide closes the view instead of opening it.
  iEnumeratorMoveBackgroundPosition = startSequence(MoveBackgroundCamPosition(0));
  stopSequence(iEnumeratorMoveCharacterInShop);
  iEnumeratorMoveCharacterInShop = startSequence(MoveCharacterInShop(false, 0));
}

// Moves the camera's y from wherever it is to the given height, keeping x and z. The height also
// chooses the ending: nonzero unlocks dragging, brings the hero in and shows the back button; 0
// hides the view and brings the main menu back.
eng::Sequence UIManager::MoveBackgroundCamPosition(float height) {
  eng::GameObject* cam = ts_Background_Camera.get();
  if (!cam) co_return;
  const eng::Vec3 start = cam->transform().position();
  const eng::Vec3 target{start.x, height, start.z};
  for (float t = 0; t < shop::kGlideSeconds; t += time().deltaTime) {
    // Keys may hold values outside 0..1; the clamp keeps the camera between its start and its
    // target.
    const float k = eng::clamp01(curveBackgroundCamMove.Evaluate(t / shop::kGlideSeconds));
    cam->transform().setPosition(start + (target - start) * k);
    co_await eng::wait::nextFrame();
  }
  cam->transform().setPosition(target);
  if (height != 0) {
    isShopping = true;
    stopSequence(iEnumeratorMoveCharacterInShop);
    iEnumeratorMoveCharacterInShop = startSequence(MoveCharacterInShop(true, height));
    setActive(obj_Shop_BackButton, true);
  } else {
    // Hidden only now, so that the shelves stay in sight during the whole way up.
    setActive(obj_Background_Shop, false);
    setActive(obj_UI_Shop, false);
    setActive(ts_Background_Camera, false);
    SetMainMenu(true);
    setActive(obj_Shop_BackButton, false);
  }
}

// Each frame covers a share of the distance still left, since the position is read anew: at t =
// 0.25 it is half of the rest, and the share nears 1 as t nears 0.5. The camera therefore slows
// down towards the shelf.
eng::Sequence UIManager::BackgroundCameraMovePositionCoroutine(eng::Vec3 target) {
  eng::GameObject* cam = ts_Background_Camera.get();
  if (!cam) co_return;
  for (float t = 0; t < shop::kSnapSeconds; t += time().deltaTime) {
    const eng::Vec3 p = cam->transform().position();
    cam->transform().setPosition(p + (target - p) * eng::clamp01(2 * t));
    co_await eng::wait::nextFrame();
  }
  iEnumeratorBackgroundCameraMovePosition = {};
}

// Walks the hero in at the given height or out from where it stands; the way out ignores the
// height. Starting a walk while another runs would have both write the position, so callers stop
// the old one first.
eng::Sequence UIManager::MoveCharacterInShop(bool isIn, float height) {
  eng::GameObject* hero = ts_Character.get();
  if (!hero) co_return;
  eng::Transform& tr = hero->transform();
  eng::Animator* animator = ani_Character.get();
  const eng::Vec3 scale = tr.localScale();
  eng::Vec3 start, target;
  if (isIn) {
    // The sign of the x scale is the facing, which ShelfHeroView copies to the picture: 1 for
    // walking towards larger x, -1 for walking out.
    tr.setLocalScale({1, scale.y, scale.z});
    const float z = tr.position().z;
    start = {shop::kWalkInFromX, height, z};
    target = {shop::kWalkInToX, height, z};
    tr.setPosition(start);
  } else {
    tr.setLocalScale({-1, scale.y, scale.z});
    start = tr.position();
    target = {shop::kWalkInFromX, start.y, start.z};
  }
  if (animator) animator->setBool("Move", true);
  for (float t = 0; t < shop::kWalkSeconds; t += time().deltaTime) {
    // With t below 0.5 the share stays under 1.8 * 0.5 = 0.9, so the walk in from 76 towards 77.5
    // ends just before 77.35.
    tr.setPosition(start + (target - start) * eng::clamp01(shop::kWalkFactor * t));
    co_await eng::wait::nextFrame();
  }
  if (animator) animator->setBool("Move", false);
  // After a walk out the hero turns round again and returns to its rest under the parent, the same
  // spot as kHeroRest in ShopScene.cpp. A walk stopped midway skips this; the next one sets facing
  // and Move itself.
  if (!isIn) {
    const eng::Vec3 s = tr.localScale();
    tr.setLocalScale({-s.x, s.y, s.z});
    tr.setLocalPosition({0, 0.163116f, 0});
  }
}

// Runs one step of the drag per call: a press records the start, a held pointer moves the camera,
// a release snaps it to a shelf. The state between calls lives in isScrolling, scrollPointerId,
// the two start heights and isOut.
void UIManager::UpdateShopDrag() {
  if (!isShopping) return;
  const UI_Shop* s = shopScreen();
  // While the popup shows, no drag begins, and one already begun waits.
  if (s && s->IsPopupShown()) return;
  const eng::Input* input = world().service<eng::Input>();
  eng::GameObject* cam = ts_Background_Camera.get();
  if (!input || !cam) return;
  if (!isScrolling) {
    // Any pointer that went down this frame: a finger, or the mouse where there is one.
    const auto& all = input->pointers();
    const auto pressed =
        std::find_if(all.begin(), all.end(), [](const eng::Pointer& p) { return p.down; });
    if (pressed == all.end()) return;
    isScrolling = true;
    // The drag follows this pointer alone, so a second finger can't make the camera jump.
    scrollPointerId = pressed->id;
    scrollStartHeight = pressed->position.y;
    camShopStartHeight = cam->transform().position().y;
    // A snap still running would fight the finger over the camera's position.
    stopSequence(iEnumeratorBackgroundCameraMovePosition);
    iEnumeratorBackgroundCameraMovePosition = {};
    isOut = false;
    return;
  }
  const eng::Pointer* pointer = input->pointer(scrollPointerId);
  // A pointer that is no longer listed counts as released, so the drag still ends with a snap.
  const bool held = pointer && pointer->held && !pointer->up;
  // isOut lets the walk out start once per drag, however far the finger goes on.
  if (!isOut && held && shop::WalksOut(scrollStartHeight, pointer->position.y)) {
    stopSequence(iEnumeratorMoveCharacterInShop);
    iEnumeratorMoveCharacterInShop = startSequence(MoveCharacterInShop(false, 0));
    isOut = true;
  }
  if (!held) {
    isScrolling = false;
    const eng::Vec3 p = cam->transform().position();
    const shop::SnapTarget snap = shop::SnapTargetFor(p.y);
    stopSequence(iEnumeratorBackgroundCameraMovePosition);
    iEnumeratorBackgroundCameraMovePosition =
        startSequence(BackgroundCameraMovePositionCoroutine({p.x, snap.height, p.z}));
    // After a mere tap the hero never left, so it needs no walk in.
    if (isOut) {
      stopSequence(iEnumeratorMoveCharacterInShop);
      iEnumeratorMoveCharacterInShop = startSequence(MoveCharacterInShop(true, snap.walkHeight));
    }
    return;
  }
  const eng::Vec3 p = cam->transform().position();
  // Worked out from the press, not from the last frame, so the camera doesn't drift and returns to
  // its start when the finger does.
  cam->transform().setPosition(
      {p.x, shop::DragHeight(camShopStartHeight, scrollStartHeight, pointer->position.y), p.z});
}

}  // namespace ui
