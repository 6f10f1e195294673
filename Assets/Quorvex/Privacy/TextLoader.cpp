/*
 * Sends one GET for the policy text and routes its outcome: a good reply goes to the popup for
 * parsing and then the stored callback gets true, while a failure only gives the callback false.
 * Apart from that, two default texts are filled from a JSON file, and the company set on the cross
 * promotion picks between them.
 */
#include "Privacy/TextLoader.h"

#include <fstream>
#include <sstream>

#include "Http/Endpoints.h"
#include "Http/QuorvexHttpConfig.h"
#include "Privacy/PrivacyPopup.h"
#include "Promotion/CrossPromotion.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "Utilities/Util.h"

namespace Quorvex::Privacy {

void TextLoader::request(std::function<void(bool)> onReceive) {
  // There is one callback slot, so a later request replaces the callback of an earlier one.
  onReceieveText = std::move(onReceive);
  const PrivacyPopup* popup = privacyPopup.get();
  const int version = popup ? popup->privacyPolicyVersion : 0;
  sendGETRequest(Http::Endpoints::privacyPolicy(Http::QuorvexHttpConfig::HOST(), Config::gameId(),
                                                Util::getRegion(world()), version),
                 true);
}

std::string TextLoader::readDeafultDescription() const {
  return CrossPromotion::getCompany() == CrossPromotion::Company::Drux ? druxDescription
                                                                       : quorvexDescription;
}

bool TextLoader::loadDefaultDescriptions(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text parses to a value that is no object, so the next check covers
  // both a missing file and malformed JSON.
  const eng::Json json = eng::Json::parse(text.str(), nullptr, false);
  if (!in || !json.is_object()) {
    Logger::error("Default privacy texts unreadable: " + file.string());
    return false;
  }
  // A key that is absent or not a string keeps the earlier text, and the load still returns true.
  const auto read = [&json](const char* key, std::string& into) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_string()) into = it->get<std::string>();
  };
  read("quorvex", quorvexDescription);
  read("drux", druxDescription);
  return true;
}

void TextLoader::onGETResponseSuccess(const eng::Json& json) {
  if (PrivacyPopup* popup = privacyPopup.get()) popup->parseData(json);
  if (onReceieveText) onReceieveText(true);
}

void TextLoader::onGETResponseFail() {
  if (onReceieveText) onReceieveText(false);
}

}  // namespace Quorvex::Privacy
