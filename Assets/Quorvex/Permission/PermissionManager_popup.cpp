// The popup half of PermissionManager: building the popup from the document, the tall-screen
// offsets and the toasts.
#include "Permission/GDPRActive.h"
#include "Permission/PermissionJson.h"
#include "Permission/PermissionManager.h"
#include "Permission/PermissionPopup.h"
#include "Permission/PermissionTemplate.h"
#include "Permission/PermissionToast.h"
#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"

namespace Quorvex {

// Builds the popup objects first, then reads the document and fills them. The callback waits in
// endCallback until EndPermission, which runs here when the document is unusable, or from
// OnPopupEnded once the player has answered.
void PermissionManager::StartPermissionPopup(PermissionCallback callback) {
  endCallback = std::move(callback);
  listPermissionDatas.clear();
  CreatePopup();
  // Needs the panels that CreatePopup has just looked up.
  PopupNotch();
  const std::string& region = GDPRActive::RegionCode(world());
  Logger::info("Permission region: " + region);
  PermissionDocument doc =
      PermissionJson::Read(PermissionJson::permissionJsonData(SdkSettings::instance()), region);
  if (doc.state != PermissionState::PermissionSuccessed) {
    Logger::warning(doc.state == PermissionState::PermissionJsonNotFound
                        ? "Permission: the document has no clauses for region " + region
                        : std::string("Permission: the document cannot be read"));
    // Passes on the reader's own state, so the caller can tell a missing region from an unreadable
    // document.
    EndPermission(doc.state);
    return;
  }
  // Copied into members because the toasts and CheckGDPR need these values after doc is gone.
  regionKey = doc.regionKey;
  const PermissionTexts& t = doc.texts;
  strTitle = t.title;
  strAllAgree = t.allAgree;
  strStart = t.start;
  strAgree = t.agree;
  strDisagree = t.disagree;
  strAgainSetting = t.againSetting;
  strTimeFormat = t.timeFormat;
  textFont = t.fontName;
  GDPRIndex = doc.gdprIndex;
  // Moved last from doc; from here on the clauses are read from listPermissionDatas.
  listPermissionDatas = std::move(doc.clauses);
  if (!permissionPopup) return;
  permissionPopup->InitPopup(
      strTitle, strAllAgree, strStart, listPermissionDatas,
      [this](const PermissionResults& states) { OnPopupEnded(states); }, textFont);
  if (panelNotch) panelNotch->gameObject().setActive(true);
}

// The handle gives null once the object no longer exists, which is why CreatePopup can call this
// without tracking the old popup itself.
eng::GameObject* PermissionManager::popupInstance() const {
  return instance_.get();
}

void PermissionManager::CreatePopup() {
  // One popup at a time: a new one replaces the one built before.
  if (eng::GameObject* old = popupInstance()) world().destroy(*old);
  // These pointers lead into the instance just destroyed. Clearing them before instantiate means
  // that a failed build leaves nulls, which the other methods test for, and not dangling pointers.
  permissionPopup = nullptr;
  permissionToast = nullptr;
  panelBase = panelNotch = canvas = nullptr;
  RegisterPermissionTemplate(world());
  eng::GameObject* root = world().instantiate(kPermissionTemplate, &gameObject());
  if (!root) return;
  instance_ = root;
  canvas = root->getComponent<eng::ui::RectTransform>();
  // The popup and the toast are looked up under "Base", while "Notch" is looked up from the root.
  // A part that is not found leaves its pointer null.
  if (eng::GameObject* base = root->find("Base")) {
    panelBase = base->getComponent<eng::ui::RectTransform>();
    if (eng::GameObject* popup = base->find("Popup"))
      permissionPopup = popup->getComponent<PermissionPopup>();
    if (eng::GameObject* toast = base->find("Toast"))
      permissionToast = toast->getComponent<PermissionToast>();
  }
  if (eng::GameObject* notch = root->find("Notch"))
    panelNotch = notch->getComponent<eng::ui::RectTransform>();
}

// Keeps the top of a tall portrait screen clear. A 1080 x 1920 screen has aspect 1.777 and is left
// alone; 1080 x 2400 has 2.22 and is adjusted.
void PermissionManager::PopupNotch() {
  const eng::Device& device = world().device();
  if (device.screenWidth <= 0 || !panelBase || !panelNotch || !canvas) return;
  const float aspect =
      static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
  if (aspect <= kNotchAspect) return;
  float canvasHeight = static_cast<float>(device.screenHeight);
  if (eng::ui::Canvas* c = canvas->gameObject().getComponent<eng::ui::Canvas>()) {
    // The scale must be updated before size is read, since the offsets are in canvas units and not
    // in pixels.
    c->updateScale(device.screenWidth, device.screenHeight);
    canvasHeight = c->size().y;
  }
  // Lowers the base panel's top by 200 units and starts the notch panel 200 below the canvas top:
  // with a canvas height of 2000, its lower offset is 1800.
  panelBase->setOffsetMax({panelBase->offsetMax().x, -kNotchHeight});
  panelNotch->setOffsetMin({panelNotch->offsetMin().x, canvasHeight - kNotchHeight});
}

// Joins one agreed line per text, then the time and the reminder that the choice can be set again.
// Two texts give two lines with the time on a third; a single text has the time directly after it
// on the same line; no texts give just the time and the reminder.
void PermissionManager::OnToastAgree(const std::vector<std::string>& texts) {
  std::string message;
  for (const std::string& text : texts) {
    message += eng::formatText(strAgree, {text});
    if (texts.size() != 1) message += "\n";
  }
  message += world().now().toText(strTimeFormat) + "\n" + strAgainSetting;
  showToast(message);
}

void PermissionManager::OnToastDisagree(const std::string& text) {
  showToast(eng::formatText(strDisagree, {text}));
}

void PermissionManager::showToast(const std::string& text) {
  // Without a toast object the message is dropped, so rows can ask for toasts freely.
  if (permissionToast) permissionToast->OnToast(text, textFont);
}

}  // namespace Quorvex
