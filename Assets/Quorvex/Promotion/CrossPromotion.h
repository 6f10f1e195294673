#pragma once
// The cross promotion's controller: once per loaded content it shows a full-screen popup for
// another of the publisher's games. The content comes from the start-up's access data; the
// popup shows in the scene it was asked for, and only while the lobby menu is up with no climb
// running (a port the app sets; unset, nothing shows). The first controller created wins.

#include <functional>
#include <optional>
#include <string_view>

#include "Promotion/PromotionData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Json.h"

namespace eng {
class World;
}

namespace Quorvex {

class TextureLifeCycle;
class SceneChecker;
class Interstitial;
namespace Privacy {
class PrivacyPopup;
}

class CrossPromotion : public eng::Component, public PromotionDataReceiver {
 public:
  enum class Status { INIT, LOAD_SUCCESS, LOAD_FAIL, SHOW, HIDE, DESTROY };
  enum class Company { Quorvex, Drux };

  static inline CrossPromotion* instance = nullptr;
  static inline bool isEURegion = false;
  static inline bool hasAgreed = true;
  static constexpr std::string_view PREF_AGREEMENT = "GDPRAgreement";

  Company company = Company::Quorvex;
  // The privacy gate; when unset the first popup of the world is taken.
  eng::Handle<Privacy::PrivacyPopup> privacyPopup;
  // True while the lobby menu shows and no climb runs; the popup never covers a fight.
  std::function<bool()> lobbyShownWithNoRun;

  eng::Event<> onShow;
  eng::Event<> onClose;
  eng::Event<> onDestroyed;
  eng::Event<bool> onLoadData;
  eng::Event<Status> onStateChange;

  Status state() const { return state_; }
  TextureLifeCycle* textureLifeCycle() const;
  SceneChecker* sceneChecker() const;
  Interstitial* interstitial() const;

  // instance.show(); without an instance an error line.
  static void showAds(bool placeHolder = true);
  static Company getCompany();
  static bool isNOTEURegion(const eng::World& world);
  static bool isInterstitialShowable();
  static void reportShowInterstitial();
  // Asks for the popup as soon as the content has loaded.
  static void addShowAdsToQueue();
  // Opens the privacy popup; on the first screen after an earlier agreement it closes at once
  // and starts the start-up. Without a controller or a popup, an error line.
  static void showPrivacyWindow(bool isFirstScreen);
  static const std::optional<eng::Json>& ExtraData() { return PromotionData::extraData; }
  static const std::optional<eng::Json>& isForceUpdate() { return PromotionData::isUpdate; }

  void show();
  void hide();
  void onPromotionDataLoad(bool isSuccess) override;
  void onTextureLoad(bool isSuccess);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void onInitialize();
  void setState(Status s);
  bool lobbyIdle() const { return lobbyShownWithNoRun && lobbyShownWithNoRun(); }

  Status state_ = Status::INIT;
  bool duplicate_ = false;
  bool initialized_ = false;  // stays false without a game id: the controller is idle
  // Handles: a partner left behind by a scene load is gone, not dangling.
  eng::Handle<TextureLifeCycle> textureLifeCycle_;
  eng::Handle<SceneChecker> sceneChecker_;
  eng::Handle<Interstitial> interstitial_;
};

}  // namespace Quorvex
