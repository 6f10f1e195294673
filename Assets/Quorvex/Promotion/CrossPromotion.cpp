/*
 * Drives the promotion through its states and raises events on the way. onStart() sets up the
 * partners, onPromotionDataLoad() starts the picture load, and onTextureLoad() settles its
 * outcome. show() opens only from LOAD_SUCCESS and hide() ends in HIDE, so another show needs
 * another load. Static entry points such as showAds() forward to the single instance and log an
 * error when there is none.
 */
#include "Promotion/CrossPromotion.h"

#include "Privacy/PrivacyPopup.h"
#include "Promotion/Interstitial.h"
#include "Promotion/SceneChecker.h"
#include "Promotion/TextureLifeCycle.h"
#include "Settings/Config.h"
#include "Tracking/InHouseTracker.h"
#include "Utilities/Logger.h"
#include "Utilities/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

namespace Quorvex {

TextureLifeCycle* CrossPromotion::textureLifeCycle() const {
  return textureLifeCycle_.get();
}
SceneChecker* CrossPromotion::sceneChecker() const {
  return sceneChecker_.get();
}
Interstitial* CrossPromotion::interstitial() const {
  return interstitial_.get();
}

void CrossPromotion::onCreate() {
  // The duplicate flag set below also keeps the copy from initialising in onStart() and from
  // raising the destroy events in onDestroy().
  if (instance && instance != this) {
    // A second set (a scene built twice): the first keeps its state and listeners.
    duplicate_ = true;
    Logger::warning("CrossPromotion already exists. This copy is destroyed.");
    world().destroy(gameObject());
    return;
  }
  instance = this;
}

void CrossPromotion::onStart() {
  if (duplicate_) return;
  // Without an id initialized_ stays false, and the load, show and hide methods return at once.
  if (!Config::didCrossPromotionIDSet()) {
    Logger::error("Please set cross promotion ID X(");
    return;
  }
  onInitialize();
}

void CrossPromotion::onInitialize() {
  initialized_ = true;
  setState(Status::INIT);
  world().keepAcrossScenes(gameObject());
  sceneChecker_ = &gameObject().addComponent<SceneChecker>();
  textureLifeCycle_ = TextureLifeCycle::find(world());
  // The callback holds a handle instead of a raw pointer, so a load that ends after the controller
  // is gone does nothing.
  if (TextureLifeCycle* t = textureLifeCycle_.get())
    t->onAllTextureLoad = [self = eng::Handle<CrossPromotion>(this)](bool ok) {
      if (CrossPromotion* c = self.get()) c->onTextureLoad(ok);
    };
  else
    Logger::error("TextureLifeCycle Null Reference");
  if (eng::GameObject* o = world().find("Interstitial"))
    interstitial_ = o->getComponent<Interstitial>();
  if (!interstitial_) Logger::error("Interstitial Null Reference");
}

void CrossPromotion::onDestroy() {
  if (duplicate_) return;
  // Cleared before the events are raised, so a listener that looks up the instance does not get
  // one that is being destroyed.
  if (instance == this) instance = nullptr;
  setState(Status::DESTROY);
  onDestroyed.raise();
}

void CrossPromotion::setState(Status s) {
  // Stored before the event, so listeners that read state() see the new value.
  state_ = s;
  onStateChange.raise(s);
}

void CrossPromotion::onPromotionDataLoad(bool isSuccess) {
  if (!initialized_) return;
  if (isSuccess && textureLifeCycle_ && !PromotionData::crossPromotionData.resourceUrl.empty()) {
    // This only starts the load; the result arrives later in onTextureLoad().
    textureLifeCycle_->load();
    return;
  }
  // No content, or content without a single picture, can never finish loading.
  setState(Status::LOAD_FAIL);
  onLoadData.raise(false);
  Logger::error("Could NOT Load Promotion Data.");
  hide();
}

void CrossPromotion::onTextureLoad(bool isSuccess) {
  if (!initialized_) return;
  if (!isSuccess) {
    // LOAD_FAIL is a passing state: hide() below moves on to HIDE, so listeners are told of both
    // while state() ends as HIDE.
    setState(Status::LOAD_FAIL);
    onLoadData.raise(false);
    hide();
    return;
  }
  // Must come before onLoadData, because a show queued by addShowAdsToQueue() runs inside that
  // event and needs LOAD_SUCCESS.
  setState(Status::LOAD_SUCCESS);
  onLoadData.raise(true);
  const SceneChecker* checker = sceneChecker_.get();
  // If a listener of onLoadData has already shown the popup, the state is SHOW and this call opens
  // and reports nothing more.
  if (checker && checker->isShowableScene() && lobbyIdle()) show();
}

void CrossPromotion::show() {
  if (!initialized_) return;
  // The scene is noted before the checks below, so a request made while pictures still load is
  // remembered: asked for in scene 2, it is met by onTextureLoad() if scene 2 is still current.
  if (SceneChecker* s = sceneChecker_.get()) s->saveCalledShowScene();
  // Mid-climb the popup waits: the next lobby start asks again.
  if (state_ != Status::LOAD_SUCCESS || !lobbyIdle()) return;
  // Leaving LOAD_SUCCESS is what limits a load to one show and one exposure report.
  setState(Status::SHOW);
  const CrossPromotionData& cp = PromotionData::crossPromotionData;
  gameObject().addComponent<ExposeTracker>().trigger(cp.type, cp.gameId);
  onShow.raise();
}

void CrossPromotion::hide() {
  if (!initialized_) return;
  // The failure paths call hide() too, with no popup up, so onClose is raised only when leaving
  // SHOW.
  if (state_ == Status::SHOW) onClose.raise();
  setState(Status::HIDE);
}

void CrossPromotion::showAds(bool placeHolder) {
  (void)placeHolder;
  if (!instance) {
    Logger::error("Null Instance. showAds() will NOT be executed.");
    return;
  }
  instance->show();
}

CrossPromotion::Company CrossPromotion::getCompany() {
  if (instance) return instance->company;
  Logger::error("Null Instance. getCompany() returns Quorvex.");
  return Company::Quorvex;
}

bool CrossPromotion::isNOTEURegion(const eng::World& world) {
  return !Platform::Advertisement::AdUtils::IsEU(Util::getRegion(world));
}

bool CrossPromotion::isInterstitialShowable() {
  // A missing instance and a missing interstitial end alike: the answer is true, so absent pacing
  // holds no ad back.
  if (Interstitial* i = instance ? instance->interstitial() : nullptr) return i->isShowable();
  Logger::error("Null Instance. isInterstitialShowable() returns true.");
  return true;
}

void CrossPromotion::reportShowInterstitial() {
  if (Interstitial* i = instance ? instance->interstitial() : nullptr)
    i->stampLastShowTime();
  else
    Logger::error("Null Instance. reportShowInterstitial() will NOT be executed.");
}

void CrossPromotion::showPrivacyWindow(bool isFirstScreen) {
  if (!instance) {
    Logger::error("Null Instance. showPrivacyWindow() will NOT be executed.");
    return;
  }
  if (Privacy::PrivacyPopup* popup = instance->privacyPopup.get()) {
    popup->open(isFirstScreen);
    return;
  }
  Privacy::PrivacyPopup::showPrivacyWindow(instance->world(), isFirstScreen);
}

void CrossPromotion::addShowAdsToQueue() {
  if (!instance) {
    Logger::error("Null Instance. addShowAdsToQueue() will NOT be executed.");
    return;
  }
  // The outcome can be ignored here: after a failed load the state is LOAD_FAIL, and show() goes
  // no further than noting the scene.
  instance->onLoadData.add(*instance, [](bool) { showAds(true); });
}

}  // namespace Quorvex
