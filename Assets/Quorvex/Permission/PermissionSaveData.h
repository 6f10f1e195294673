#pragma once
// The stored text of the consent answers, "175;True;192;False;": for each answer its clause id,
// ";", "True" or "False", ";".
//
// Reading is lenient, since the text may come from an older build or a damaged store: a pair
// whose id is not a 32-bit decimal integer, or whose value is not "true"/"false" in any letter
// case, is skipped, and a text without one valid pair holds no answers. It never throws.

#include <optional>
#include <string>
#include <string_view>

#include "Permission/PermissionResultData.h"

namespace Quorvex {

// The preference entry of the answers.
inline constexpr std::string_view kPermissionSaveDataKey = "PermissionSaveData";

// Nothing when the text holds no answers.
std::optional<PermissionResults> ParsePermissionSaveData(std::string_view text);
std::string FormatPermissionSaveData(const PermissionResults& answers);

}  // namespace Quorvex
