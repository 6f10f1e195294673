/*
 * Prepares and reads the consent document in two steps. permissionJsonData loads the data file and
 * writes the configured page addresses into its clauses, and Read parses that text, picks a
 * region's member and fills a PermissionDocument. Callers must check the state before using the
 * other fields, because a failed read can leave some of them filled.
 */
#include "Permission/PermissionJson.h"

#include <stdexcept>

#include "Settings/SdkSettings.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

namespace Quorvex {
namespace {

using Platform::Advertisement::AdUtils;

// The region key's member of the document, or "" when none is usable.
std::string chooseKey(const eng::Json& doc, std::string_view regionCode) {
  // With members US, KR and EU, "KR" picks KR, "FR" picks EU through the EU list, and "ZZ" falls
  // back to US.
  const std::string code(regionCode);
  if (doc.contains(code)) return code;
  if (AdUtils::IsEU(code) && doc.contains("EU")) return "EU";
  if (doc.contains("US")) return "US";
  return {};
}

// Throws on a member that is missing or of the wrong type; Read turns that into a load error.
std::string text(const eng::Json& o, const char* key) {
  return o.at(key).get<std::string>();
}

PermissionTexts readTexts(const eng::Json& t) {
  return {text(t, "Title"),    text(t, "AllAgree"),     text(t, "Start"),      text(t, "Agree"),
          text(t, "Disagree"), text(t, "AgainSetting"), text(t, "TimeFormat"), text(t, "FontName")};
}

PermissionData readClause(const eng::Json& c) {
  // Checked by hand because get<int> converts other numbers without complaint, for example 1.5 to
  // 1.
  if (!c.at("Page").is_number_integer() || !c.at("compulsory").is_boolean())
    throw std::invalid_argument("a clause member of the wrong type");
  return {text(c, "Url"), c.at("Page").get<int>(), text(c, "Text"), c.at("compulsory").get<bool>()};
}

}  // namespace

std::string PermissionJson::permissionJsonData(const SdkSettings& settings) {
  std::optional<eng::Json> doc = eng::resources::loadJson("Quorvex/PermissionJson");
  if (!doc) return {};
  if (doc->is_object())
    for (const char* key : {"US", "KR", "EU"}) {
      // contains comes first because operator[] on a non-const object would insert a missing key.
      if (!doc->contains(key) || !(*doc)[key].is_array()) continue;
      const auto urls = settings.permissionUrls.find(key);
      eng::Json& clauses = (*doc)[key];
      // Addresses match clauses by position: with three clauses and two addresses, the third gets
      // an empty Url. The member must still exist, since readClause throws without it.
      for (std::size_t i = 0; i < clauses.size(); ++i)
        if (clauses[i].is_object())
          clauses[i]["Url"] = urls != settings.permissionUrls.end() && i < urls->second.size()
                                  ? urls->second[i]
                                  : std::string();
    }
  return doc->dump();
}

PermissionDocument PermissionJson::Read(std::string_view document, std::string_view regionCode) {
  PermissionDocument out;
  // With exceptions off, bad or empty text yields a discarded value, and out keeps its initial
  // PermissionLoadError.
  const eng::Json doc = eng::Json::parse(document, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return out;
  out.regionKey = chooseKey(doc, regionCode);
  if (out.regionKey.empty()) {
    out.state = PermissionState::PermissionJsonNotFound;
    return out;
  }
  try {
    // The texts sit beside the clauses under a suffixed key, such as "EU_Text" for "EU".
    out.texts = readTexts(doc.at(out.regionKey + "_Text"));
    if (!doc.at("EU_GDPR").is_number_integer()) return out;
    out.gdprIndex = doc.at("EU_GDPR").get<int>();
    const eng::Json& clauses = doc.at(out.regionKey);
    if (!clauses.is_array()) return out;
    for (const eng::Json& c : clauses)
      out.clauses.push_back(readClause(c));
  } catch (const std::exception&) {  // a missing member or one of the wrong type
    // Drops the clauses read before the bad one, so no partial list gets out.
    out.clauses.clear();
    out.gdprIndex = -1;
    return out;
  }
  out.state = PermissionState::PermissionSuccessed;
  return out;
}

}  // namespace Quorvex
