#pragma once
// One stored answer of the consent popup.

#include <functional>
#include <vector>

namespace Quorvex {

struct PermissionResultData {
  int clauseId = 0;  // the clause's page number
  bool isAgree = false;

  friend bool operator==(const PermissionResultData&, const PermissionResultData&) = default;
};

using PermissionResults = std::vector<PermissionResultData>;
using PermissionResultsCallback = std::function<void(const PermissionResults&)>;

}  // namespace Quorvex
