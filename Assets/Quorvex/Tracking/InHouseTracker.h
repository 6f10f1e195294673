#pragma once
// Reports the click or the exposure of a promoted game. Badges carry no promotion id; the
// other kinds add "?rid=" and the current promotion's id.

#include <string>

#include "Http/HttpsClient.h"
#include "Promotion/PromotionType.h"

namespace Quorvex {

class InHouseTracker : public Http::HttpsClient {
 public:
  virtual void trigger(PromotionType type, int gameId);

 protected:
  virtual std::string getUrl(PromotionType type, int gameId);
  virtual std::string addParamater(std::string url);
};

class ClickTracker : public InHouseTracker {
 protected:
  std::string getUrl(PromotionType type, int gameId) override;
};

class ExposeTracker : public InHouseTracker {
 protected:
  std::string getUrl(PromotionType type, int gameId) override;
};

}  // namespace Quorvex
