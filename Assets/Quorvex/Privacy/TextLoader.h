#pragma once
// Requests the privacy-policy text for the device's region from the backend and hands the
// reply to the popup. Holds the default texts shown until a reply brings another.

#include <filesystem>
#include <functional>
#include <string>

#include "Http/HttpsClient.h"
#include "engine/core/Handle.h"

namespace Quorvex::Privacy {

class PrivacyPopup;

class TextLoader : public Http::HttpsClient {
 public:
  std::function<void(bool)> onReceieveText;
  eng::Handle<PrivacyPopup> privacyPopup;
  std::string quorvexDescription;
  std::string druxDescription;

  // GET of the privacy text (with the popup's version); the callback learns the outcome.
  void request(std::function<void(bool)> onReceive);
  // The default text of the configured company.
  std::string readDeafultDescription() const;
  // Reads "quorvex" and "drux" of a JSON file of default texts; false (logged) when unusable.
  bool loadDefaultDescriptions(const std::filesystem::path& file);

 protected:
  using HttpsClient::onGETResponseSuccess;
  void onGETResponseSuccess(const eng::Json& json) override;
  void onGETResponseFail() override;
};

}  // namespace Quorvex::Privacy
