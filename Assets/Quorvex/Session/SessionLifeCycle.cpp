/*
 * Runs the start-up as a chain of callbacks: identifier, access data, then the promotion receiver.
 * A stored identifier skips the first request. The referrer can arrive at any point, so two flags
 * let whichever of identifier and referrer comes last trigger the report.
 */
#include "Session/SessionLifeCycle.h"

#include "Promotion/PromotionData.h"
#include "Session/AccessDataLoader.h"
#include "Session/AndroidReferrerRequester.h"
#include "Session/UUIDLoader.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "engine/core/World.h"

namespace Quorvex {

void SessionLifeCycle::initializeCrossPromotionSession() {
  if (!instance) {
    Logger::error("SessionLifeCycle Null Reference");
    return;
  }
  instance->initalizeSessionLifeCycle();
}

void SessionLifeCycle::onStart() {
  instance = this;
}

void SessionLifeCycle::onDestroy() {
  // Another component may have taken over the pointer meanwhile, and that one must stay reachable.
  if (instance == this) instance = nullptr;
}

void SessionLifeCycle::setState(Status s) {
  // Set before raising, so listeners that ask state() see the new value.
  state_ = s;
  onStateChange.raise(s);
}

void SessionLifeCycle::initalizeSessionLifeCycle() {
  if (!Config::didCrossPromotionIDSet()) return;
  setState(Status::INIT);
  eng::PrefStore* prefs = world().prefs();
  // On this path UUID_SUCCESS is not raised and isGotUUID_ stays false, so a referrer arriving in
  // this run is not reported.
  if (UUIDLoader::hasUUID(prefs)) {
    UUIDLoader::setUUID(prefs);
    sendAccessRequest();
    return;
  }
  UUIDLoader* loader = uuidLoader.get();
  if (!loader) {
    Logger::error("SessionLifeCycle has no UUIDLoader");
    setState(Status::UUID_FAIL);
    return;
  }
  // The reply may come after this component is gone; the handle is checked then, where a captured
  // this would dangle.
  const eng::Handle<SessionLifeCycle> self = this;
  loader->request([self](bool ok) {
    if (SessionLifeCycle* s = self.get()) s->onReceiveUUID(ok);
  });
}

void SessionLifeCycle::onReceiveUUID(bool success) {
  if (!success) {
    setState(Status::UUID_FAIL);
    return;
  }
  setState(Status::UUID_SUCCESS);
  isGotUUID_ = true;
  sendAccessRequest();
  // Covers the referrer that came first; onGetReferrer covers the other order.
  if (isGotReferrer_) sendReferrer();
}

void SessionLifeCycle::sendAccessRequest() {
  AccessDataLoader* loader = accessDataLoader.get();
  if (!loader) {
    Logger::error("SessionLifeCycle has no AccessDataLoader");
    // Takes the normal failure path, so the receiver hears about a missing loader as well.
    onReceiveAccess(false);
    return;
  }
  const eng::Handle<SessionLifeCycle> self = this;
  loader->request([self](bool ok) {
    if (SessionLifeCycle* s = self.get()) s->onReceiveAccess(ok);
  });
}

void SessionLifeCycle::onReceiveAccess(bool success) {
  setState(success ? Status::ACCESS_SUCCESS : Status::ACCESS_FAIL);
  if (auto* receiver = dynamic_cast<PromotionDataReceiver*>(crossPromotion.get()))
    receiver->onPromotionDataLoad(success);
}

void SessionLifeCycle::onGetReferrer() {
  isGotReferrer_ = true;
  if (isGotUUID_) sendReferrer();
}

void SessionLifeCycle::sendReferrer() {
  if (AndroidReferrerRequester* r = referrerRequester.get()) r->request();
}

}  // namespace Quorvex
