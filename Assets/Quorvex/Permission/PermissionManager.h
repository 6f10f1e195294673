#pragma once
// The consent manager: one object "PermissionManager", kept across scene loads. At boot it
// loads the stored answers and, on a first start, shows the terms-and-consent popup; it stores
// the answers ("PermissionSaveData") and hands the consent to the ad layer. The popup can be
// reopened later (PermissionButton).
//
// The region key and the "EU_GDPR" clause are derived from the document and the device region
// each time the answers load, not only when a popup is built, so a returning EU player who
// declined that clause keeps consent false. Main thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Permission/PermissionData.h"
#include "Permission/PermissionResultData.h"
#include "Permission/PermissionState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

namespace eng::ui {
class RectTransform;
}

namespace Quorvex {

class PermissionPopup;
class PermissionToast;

class PermissionManager : public eng::Component {
 public:
  static constexpr std::string_view kObjectName = "PermissionManager";
  // The preference written by the game flow once the game has been opened.
  static constexpr std::string_view kOpeningKey = "Opening";
  // Above this height / width a screen has a notch to keep clear.
  static constexpr float kNotchAspect = 1.78f;
  static constexpr float kNotchHeight = 200;  // canvas units
  // The one EU list of the SDK.
  static constexpr const auto& EU_CODES = Platform::Advertisement::AdUtils::EU_CODES;

  // The manager: the one alive, else one found in the world, else a new object kept across
  // scene loads.
  static PermissionManager& Instance(eng::World& world);

  // --- Consent flow -------------------------------------------------------------------------
  void OnPermission(PermissionCallback callback);
  void OnForcePermission(PermissionCallback callback);
  bool CheckGDPR() const;
  void OnPopupEnded(const PermissionResults& states);
  void EndPermission(PermissionState state);
  void LoadLocalData();
  void SaveLocalData();
  const std::string& GetFont() const { return textFont; }
  // Null while no answers are stored.
  const std::optional<PermissionResults>& GetPermissionResultData() const {
    return listClauseState;
  }

  // --- Popup --------------------------------------------------------------------------------
  void StartPermissionPopup(PermissionCallback callback);
  void CreatePopup();
  void PopupNotch();
  void OnToastAgree(const std::vector<std::string>& texts);
  void OnToastDisagree(const std::string& text);

  std::optional<PermissionResults> listClauseState;
  std::string regionKey = "US";
  int GDPRIndex = -1;
  PermissionCallback endCallback;

  std::vector<PermissionData> listPermissionDatas;
  eng::ui::RectTransform* canvas = nullptr;
  eng::ui::RectTransform* panelNotch = nullptr;
  eng::ui::RectTransform* panelBase = nullptr;
  PermissionPopup* permissionPopup = nullptr;
  PermissionToast* permissionToast = nullptr;
  std::string strTitle, strAllAgree, strStart, strAgree, strDisagree, strAgainSetting,
      strTimeFormat;
  std::string textFont;  // the texts' font; empty: the template's

 protected:
  void onDestroy() override;

 private:
  // The region key and GDPRIndex from the document; false when it cannot be read.
  bool deriveRegion();
  // The current popup instance, when one was built and still exists.
  eng::GameObject* popupInstance() const;
  void showToast(const std::string& text);

  eng::Handle<eng::GameObject> instance_;
  static inline eng::Handle<PermissionManager> inst;
};

}  // namespace Quorvex
