/*
 * Creates the start-up object and links its components through handles. The start-up itself is not
 * begun here; that takes a later call to SessionLifeCycle::initializeCrossPromotionSession, once
 * the component has started and set its instance.
 */
#include "Session/SessionObjects.h"

#include "Platform/InstallReferrerSource.h"
#include "Session/AccessDataLoader.h"
#include "Session/AndroidReferrerRequester.h"
#include "Session/SessionLifeCycle.h"
#include "Session/UUIDLoader.h"
#include "engine/core/World.h"

namespace Quorvex {

SessionLifeCycle& buildSessionObjects(eng::World& world, eng::Component* crossPromotion,
                                      eng::GameObject* parent) {
  eng::GameObject& o = world.createObject("SessionLifeCycle", parent);
  auto& session = o.addComponent<SessionLifeCycle>();
  auto& referrer = o.addComponent<AndroidReferrerRequester>();
  session.crossPromotion = crossPromotion;
  session.uuidLoader = &o.addComponent<UUIDLoader>();
  session.accessDataLoader = &o.addComponent<AccessDataLoader>();
  session.referrerRequester = &referrer;
  const eng::Handle<SessionLifeCycle> self = &session;
  referrer.onMessageReceive.add(session, [self] {
    if (SessionLifeCycle* s = self.get()) s->onGetReferrer();
  });
  // Added after the listener is in place, so that a referrer handed over right at its creation
  // would still reach onGetReferrer.
  o.addComponent<Platform::InstallReferrerSource>();
  return session;
}

}  // namespace Quorvex
