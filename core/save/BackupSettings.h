#pragma once
// Where the save backup lives: the service's base address and the path formats of its three
// resources ({0} is the player's id, percent-encoded as one path segment). From the settings
// resource "settings/backup"; the application may replace the base (a command-line option) by
// putting its own settings on the world as a service.

#include <string>

namespace core {

struct BackupSettings {
  std::string baseUrl = "http://127.0.0.1:8471";
  std::string url = "/backup/{0}/";
  std::string urlSave = "/backup/{0}/save/";
  std::string urlLoad = "/backup/{0}/load/";

  // Missing fields keep the defaults above (with a warning when the file is missing).
  static BackupSettings load();
};

}  // namespace core
