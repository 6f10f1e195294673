/*
 * Stands in for a settings jump: the action is appended to a static list shared by all instances,
 * then logged.
 */
#include "Privacy/RedirectToSettings.h"

#include "Utilities/Logger.h"

namespace Quorvex::Privacy {

void RedirectToSettings::openSettingsPage() {
  requests.emplace_back(ADS_PRIVACY_ACTION);
  Logger::info(std::string("Settings page requested: ") + std::string(ADS_PRIVACY_ACTION) +
               " (no such page on this platform)");
}

}  // namespace Quorvex::Privacy
