#include "ui/bosspackage/BossPackageScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "ui/Screen.h"
#include "ui/UIManager.h"
#include "ui/bosspackage/BossPackage.h"
#include "ui/bosspackage/BossPackageOffer.h"

namespace ui {
namespace {

constexpr const char* kOfferTexture = "rt_BossPackage";
constexpr int kViewWidth = 170, kViewHeight = 210;
// The offers' corner of the world: far from the towers.
constexpr eng::Vec3 kLobbySpot{-300, 0, 0};

// The lobby has no battle camera: its own camera looks at the offers' corner of the world, so
// the UI system's world pick and scripted taps reach them. The lobby's backdrop hides the
// world, so a small camera shows the part behind the lobby's view of the offers, where they
// stand; a tap on the view lands on the offer there. Switched off while another camera is the
// main one (a climb).
class OfferView : public eng::Component {
 public:
  eng::Handle<eng::GameObject> view;  // the lobby widget showing the picture
  eng::Handle<eng::Camera> lobbyCamera, viewCamera;
  eng::Handle<eng::GameObject> offers;

 protected:
  void onLateUpdate() override {
    eng::Camera* lobby = lobbyCamera.get();
    if (!lobby) return;
    bool otherMain = false;
    for (const eng::Camera* c : eng::Camera::all(world()))
      if (c != lobby && c->targetTexture().empty() &&
          c->gameObject().tag() == eng::Camera::kMainTag)
        otherMain = true;
    if (lobby->enabled() == otherMain) lobby->setEnabled(!otherMain);
    const eng::GameObject* v = view.get();
    const auto* rect = v ? v->getComponent<eng::ui::RectTransform>() : nullptr;
    eng::Camera* cam = viewCamera.get();
    eng::GameObject* spot = offers.get();
    // The view's camera draws only while the view shows an offer.
    const bool viewing = !otherMain && v && v->activeInHierarchy();
    if (cam && cam->enabled() != viewing) cam->setEnabled(viewing);
    if (!viewing || !rect || !cam || !spot) return;
    const eng::ui::Rect r = rect->screenRect();
    const eng::Vec3 low = lobby->screenToWorldPoint({r.x, r.y, 0});
    const eng::Vec3 high = lobby->screenToWorldPoint({r.x + r.width, r.y + r.height, 0});
    spot->transform().setPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
    cam->setOrthographicSize(std::max((high.y - low.y) / 2, 0.01f));
  }
};

}  // namespace

void BuildBossPackages(eng::World& world, UIManager& manager, Screen& screen) {
  const BuiltLayout& layout = screen.layout();
  eng::GameObject& corner = world.createObject("BossPackages");
  corner.transform().setPosition(kLobbySpot);
  eng::GameObject& lobbyCam = world.createObject("camera_Lobby", &corner);
  lobbyCam.setTag(eng::Camera::kMainTag);
  lobbyCam.transform().setLocalPosition({0, 0, -10});
  auto& lobbyCamera = lobbyCam.addComponent<eng::Camera>();
  lobbyCamera.setOrthographicSize(6.4f);
  lobbyCamera.setDepth(-10);
  lobbyCamera.setCullingMask(eng::layers::mask(eng::layers::byName("Lobby")));
  lobbyCamera.setBackgroundColor({0.169f, 0.176f, 0.259f, 1});  // the lobby's backdrop
  eng::GameObject& spot = world.createObject("Offers", &corner);
  const int lobbyLayer = eng::layers::byName("Lobby");
  for (int i = 0; i < kBossPackageCount; ++i) {
    eng::GameObject& offer =
        world.createObject(eng::format("arrObj_BossPackageButton[{0}]", i), &spot);
    offer.setLayer(lobbyLayer);
    offer.transform().setLocalPosition({0, 0.05f, 0});
    // A chest with a crown on its lid.
    offer.addComponent<eng::SpriteRenderer>(eng::Sprite("chest"));
    eng::GameObject& crown = world.createObject("Crown", &offer);
    crown.setLayer(lobbyLayer);
    crown.transform().setLocalPosition({0, 0.5f, 0});
    crown.transform().setLocalScale({2.5f, 2.5f, 1});
    crown.addComponent<eng::SpriteRenderer>(eng::Sprite("chest_crown")).setSortingOrder(1);
    offer.addComponent<eng::BoxCollider>(eng::Vec2{1.2f, 1.2f}).setTrigger(true);
    auto& glint = offer.addComponent<eng::Animator>(eng::AnimatorController::load("boss_package"));
    eng::GameObject& time = world.createObject("text_Time", &offer);
    time.setLayer(lobbyLayer);
    time.transform().setLocalPosition({0, -0.66f, 0});
    auto& text = time.addComponent<eng::TextMesh>();
    text.setFontSize(24);
    text.setFont("NanumGothicBold");
    text.setColor({1, 0.79f, 0.24f, 1});
    auto& package = offer.addComponent<BossPackage>();
    package.bossPackageNum = i;
    package.text_Time = &text;
    package.animator = &glint;
    package.onEnded = [&manager] { manager.SetBossPackageButtons(true); };
    offer.setActive(false);
    manager.arrObj_BossPackageButton[static_cast<std::size_t>(i)] = &offer;
  }
  eng::GameObject& camObject = world.createObject("camera_BossPackage", &spot);
  camObject.transform().setLocalPosition({0, 0, -10});
  auto& camera = camObject.addComponent<eng::Camera>();
  camera.setCullingMask(eng::layers::mask(lobbyLayer));
  camera.setBackgroundColor({0.169f, 0.176f, 0.259f, 1});  // the lobby's backdrop
  camera.setTargetTexture(kOfferTexture, kViewWidth, kViewHeight);
  auto& follow = corner.addComponent<OfferView>();
  follow.viewCamera = &camera;
  follow.lobbyCamera = &lobbyCamera;
  follow.offers = &spot;

  if (eng::GameObject* view = layout.object("image_BossPackageView")) {
    view->addComponent<eng::ui::RawImage>(kOfferTexture).setRaycastTarget(false);
    follow.view = view;
  }
  if (eng::GameObject* glintImage = layout.object("image_BossPackageGlint")) {
    auto& popupGlint = glintImage->addComponent<BossPackagePopupAnimation>();
    popupGlint.animator = &glintImage->addComponent<eng::Animator>(
        eng::AnimatorController::load("boss_package_popup"));
  }
  if (eng::ui::Button* buy = layout.button("button_BuyBossPackage"))
    buy->onClick().addListener(manager, [&manager] { manager.Click_BuyBossPakcage(); });
  if (eng::ui::Button* close = layout.button("button_BossPackageClose"))
    close->onClick().addListener(manager, [&manager] { manager.Click_CloseBossPackage(); });
}

}  // namespace ui
