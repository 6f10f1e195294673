#pragma once
// Builds the start-up's scene objects: one object "SessionLifeCycle" with the start-up, its
// three requesters and the stand-in install-referrer source, wired together (the referrer
// requester's onMessageReceive calls SessionLifeCycle::onGetReferrer).

namespace eng {
class Component;
class GameObject;
class World;
}  // namespace eng

namespace Quorvex {

class SessionLifeCycle;

// crossPromotion: the component told about the promotion data (a PromotionDataReceiver), or
// nullptr until the cross promotion exists.
SessionLifeCycle& buildSessionObjects(eng::World& world, eng::Component* crossPromotion = nullptr,
                                      eng::GameObject* parent = nullptr);

}  // namespace Quorvex
