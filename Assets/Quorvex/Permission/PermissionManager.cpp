/*
 * Drives the consent flow from stored answers to the ad layer. OnPermission loads the answers and
 * either opens the popup or passes the known consent on at once; the popup later returns through
 * OnPopupEnded, which stores the answers, passes the consent and ends the flow. CheckGDPR depends
 * on listClauseState, regionKey and GDPRIndex, so these must be set before it is called.
 */
#include "Permission/PermissionManager.h"

#include "Permission/GDPRActive.h"
#include "Permission/PermissionJson.h"
#include "Permission/PermissionPopup.h"
#include "Permission/PermissionSaveData.h"
#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex {

PermissionManager& PermissionManager::Instance(eng::World& world) {
  // The cached manager counts only while its object is not destroyed and belongs to this world;
  // otherwise the world is searched before a new one is made.
  if (PermissionManager* alive = inst.get();
      alive && !alive->gameObject().destroyed() && &alive->world() == &world)
    return *alive;
  PermissionManager* found = world.findComponent<PermissionManager>(true);
  if (!found) {
    eng::GameObject& object = world.createObject(std::string(kObjectName));
    world.keepAcrossScenes(object);
    found = &object.addComponent<PermissionManager>();
  }
  inst = found;
  return *found;
}

void PermissionManager::onDestroy() {
  // A manager that is not the cached one leaves the cache and the region alone when it goes.
  if (inst.get() == this) {
    inst = nullptr;
    // The world goes with its manager: a new one reads its own device.
    GDPRActive::Reset();
  }
}

void PermissionManager::OnPermission(PermissionCallback callback) {
  LoadLocalData();
  eng::PrefStore* prefs = world().prefs();
  const bool opened = prefs && prefs->getBool(kOpeningKey, false);
  // The popup opens only when there are neither answers nor the opening flag. With the flag but no
  // answers, CheckGDPR gives false and the flow ends at once.
  if (!listClauseState && !opened) {
    StartPermissionPopup(std::move(callback));
    return;
  }
  GDPRActive::Action(world(), CheckGDPR());
  if (callback) callback(PermissionState::PermissionEnded);
}

void PermissionManager::OnForcePermission(PermissionCallback callback) {
  // Only the answers in memory are dropped; the stored ones stay until the popup ends and
  // SaveLocalData overwrites them.
  listClauseState.reset();
  StartPermissionPopup(std::move(callback));
}

bool PermissionManager::CheckGDPR() const {
  if (!listClauseState) return false;
  // Outside the EU key, having answers at all counts as consent. Under it one clause decides: with
  // GDPRIndex 2, the answers {1, true} and {2, false} give false.
  if (regionKey != Platform::Advertisement::AdUtils::EU) return true;
  for (const PermissionResultData& answer : *listClauseState)
    if (answer.clauseId == GDPRIndex) return answer.isAgree;
  return false;
}

void PermissionManager::OnPopupEnded(const PermissionResults& states) {
  if (permissionPopup) permissionPopup->gameObject().setActive(false);
  if (panelNotch) panelNotch->gameObject().setActive(false);
  // Must be set before the next two calls, as both SaveLocalData and CheckGDPR read it.
  listClauseState = states;
  SaveLocalData();
  GDPRActive::Action(world(), CheckGDPR());
  EndPermission(PermissionState::PermissionSuccessed);
}

void PermissionManager::EndPermission(PermissionState state) {
  // Cleared before the call: the callback may start another flow.
  PermissionCallback callback = std::move(endCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  endCallback = nullptr;
  if (callback) callback(state);
}

void PermissionManager::LoadLocalData() {
  listClauseState.reset();
  // Runs even without a preference store, because CheckGDPR needs the region key and clause id.
  deriveRegion();
  eng::PrefStore* prefs = world().prefs();
  if (!prefs) return;
  listClauseState = ParsePermissionSaveData(prefs->getString(kPermissionSaveDataKey, ""));
}

void PermissionManager::SaveLocalData() {
  eng::PrefStore* prefs = world().prefs();
  if (!prefs) {
    Logger::warning("PermissionManager: no preference store; the answers are not kept");
    return;
  }
  prefs->setString(kPermissionSaveDataKey,
                   FormatPermissionSaveData(listClauseState.value_or(PermissionResults{})));
  prefs->flush();
}

bool PermissionManager::deriveRegion() {
  const PermissionDocument doc = PermissionJson::Read(
      PermissionJson::permissionJsonData(SdkSettings::instance()), GDPRActive::RegionCode(world()));
  // On failure the previous regionKey and GDPRIndex stay as they were.
  if (doc.state != PermissionState::PermissionSuccessed) return false;
  regionKey = doc.regionKey;
  GDPRIndex = doc.gdprIndex;
  return true;
}

}  // namespace Quorvex
