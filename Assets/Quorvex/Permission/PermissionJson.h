#pragma once
// The consent document carried in the program: per-region popup texts and clauses, and the id
// of the clause whose answer is the advertising consent in the EU. The texts live in the data
// file "Quorvex/PermissionJson"; each clause's page address comes from the SDK settings
// ("permissionUrls"), by region and position.

#include <string>
#include <string_view>
#include <vector>

#include "Permission/PermissionData.h"
#include "Permission/PermissionState.h"

namespace Quorvex {

struct SdkSettings;

// The popup texts of one region.
struct PermissionTexts {
  std::string title, allAgree, start, agree, disagree, againSetting, timeFormat, fontName;
};

// The document read for one region code.
struct PermissionDocument {
  // PermissionSuccessed, PermissionLoadError (not parsable, or a member of the wrong type) or
  // PermissionJsonNotFound (no usable region key).
  PermissionState state = PermissionState::PermissionLoadError;
  std::string regionKey;  // "KR", "EU", "US", ... (the member chosen)
  PermissionTexts texts;
  std::vector<PermissionData> clauses;
  int gdprIndex = -1;  // "EU_GDPR"
};

class PermissionJson {
 public:
  // The document text with the page addresses filled in; "" when the data file is missing.
  static std::string permissionJsonData(const SdkSettings& settings);
  // Reads `document` for a region code (already normalised): the member of the code itself,
  // else "EU" for an EU code, else "US".
  static PermissionDocument Read(std::string_view document, std::string_view regionCode);
};

}  // namespace Quorvex
