#pragma once
// The SDK's start-up: fetch the install identifier once per install, ask for the access data
// each start, report the install referrer in the run that got a fresh identifier, and hand
// the outcome to the cross promotion. Every state is announced. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Quorvex {

class UUIDLoader;
class AccessDataLoader;
class AndroidReferrerRequester;

class SessionLifeCycle : public eng::Component {
 public:
  enum class Status { INIT, UUID_SUCCESS, UUID_FAIL, ACCESS_SUCCESS, ACCESS_FAIL };

  // Set when the component starts.
  static inline SessionLifeCycle* instance = nullptr;

  // Scene references. crossPromotion is a component implementing PromotionDataReceiver.
  eng::Handle<eng::Component> crossPromotion;
  eng::Handle<UUIDLoader> uuidLoader;
  eng::Handle<AccessDataLoader> accessDataLoader;
  eng::Handle<AndroidReferrerRequester> referrerRequester;

  eng::Event<Status> onStateChange;
  Status state() const { return state_; }
  bool isGotUUID() const { return isGotUUID_; }
  bool isGotReferrer() const { return isGotReferrer_; }

  // Starts the start-up on the instance; without one logs "SessionLifeCycle Null Reference".
  static void initializeCrossPromotionSession();
  // Bound to the referrer requester's onMessageReceive.
  void onGetReferrer();

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  void initalizeSessionLifeCycle();
  void setState(Status s);
  void onReceiveUUID(bool success);
  void sendAccessRequest();
  void onReceiveAccess(bool success);
  void sendReferrer();

  Status state_ = Status::INIT;
  bool isGotUUID_ = false;
  bool isGotReferrer_ = false;
};

}  // namespace Quorvex
