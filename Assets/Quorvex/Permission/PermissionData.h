#pragma once
// One clause of the consent document, as a popup row shows it.

#include <string>

namespace Quorvex {

struct PermissionData {
  std::string pageUrl;  // the clause's page (https)
  int pageIndex = 0;    // the clause id
  std::string text;
  bool compulsory = false;
};

}  // namespace Quorvex
