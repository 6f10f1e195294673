#pragma once
// The last access reply, as the cross promotion and the badge read it. Main thread only.

#include <optional>
#include <vector>

#include "Promotion/CrossPromotionData.h"
#include "engine/core/Json.h"

namespace Quorvex {

class PromotionData {
 public:
  static inline std::vector<BadgeData> badgePool;
  static inline CrossPromotionData crossPromotionData;
  static inline std::optional<eng::Json> extraData;
  static inline std::optional<eng::Json> isUpdate;

  // Reads an access reply: badge pool, promotion, interstitial interval (handed to the pacing
  // component), extra data, forced-update hint.
  static void setData(const eng::Json& json);
  static bool isPromotionDataNull();
  static bool isBadgePoolNull() { return badgePool.empty(); }
  // Back to the state before any reply.
  static void clear();

  // A JSON number as a 32-bit integer, truncated; the absent-value marker for anything that
  // is not a finite number within range.
  static int readInt(const eng::Json& json, std::string_view key);
};

// Whoever the start-up tells that the promotion data has loaded (the cross promotion).
class PromotionDataReceiver {
 public:
  virtual ~PromotionDataReceiver() = default;
  virtual void onPromotionDataLoad(bool isSuccess) = 0;
};

}  // namespace Quorvex
