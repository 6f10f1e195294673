/*
 * Turns heights, pointer pixels and time into numbers for the shop camera, without touching any
 * scene object. While a finger drags, DragHeight gives the camera height, and on release
 * SnapTargetFor picks the shelf from it. EaseCurve shapes the longer glide; LoadGlideCurve reads
 * it from the resources and falls back to EaseInOut.
 */
#include "ui/shop/ShopViewRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/util/JsonRead.h"

namespace ui::shop {

float DragHeight(float camStartHeight, float pressY, float pointerY) {
  // With the camera at -44 at the press, a finger moved from 300 to 500 gives -44 - 200 * 0.005 =
  // -45.
  const float y = camStartHeight + (pressY - pointerY) * kDragUnitsPerPixel;
  return std::clamp(y, kShopHeight.back(), kShopHeight.front());
}

SnapTarget SnapTargetFor(float y) {
  for (std::size_t i = 0; i + 1 < kShopHeight.size(); ++i) {
    const float upper = kShopHeight[i], lower = kShopHeight[i + 1];
    if (lower <= y && y <= upper) {
      // From -41.5 the shelf at -39.89 is 1.61 away, so it wins; from -42 it is 2.11 away and -44
      // wins.
      const float target = y - upper > -kSnapUpDistance ? upper : lower;
      return {target, target};
    }
  }
  return {y, 0};
}

bool WalksOut(float pressY, float pointerY) {
  return std::abs(pointerY - pressY) >= kWalkOutPixels;
}

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

EaseCurve EaseCurve::EaseInOut() {
  return EaseCurve({{0, 0, 0}, {1, 1, 0}});
}

EaseCurve EaseCurve::FromJson(const eng::Json& json, const std::string& file) {
  const eng::json::Reader r(file, &json);
  const eng::Json& keys = r.array(json, "keys");
  if (keys.empty()) r.fail(keys, "expected at least one key");
  std::vector<Key> out;
  for (const eng::Json& k : keys) {
    if (!k.is_array() || k.size() != 3) r.fail(k, "expected [time, value, slope]");
    Key key{r.real(k[0], 0, 1000), r.real(k[1], -1000, 1000), r.real(k[2], -1000, 1000)};
    // Equal times are refused too, because Evaluate divides by the time between two neighbouring
    // keys.
    if (!out.empty() && key.time <= out.back().time) r.fail(k[0], "times must rise");
    out.push_back(key);
  }
  return EaseCurve(std::move(out));
}

float EaseCurve::Evaluate(float t) const {
  // A curve without keys is linear: progress comes back unchanged.
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  std::size_t i = 1;
  while (keys_[i].time < t)
    ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  const float span = b.time - a.time;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Slopes are per unit of time, so span scales them to the piece. EaseInOut at 0.25 gives 3 *
  // 0.0625 - 2 * 0.015625 = 0.15625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.slope +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.slope;
}

EaseCurve LoadGlideCurve() {
  const std::optional<eng::Json> json = eng::resources::loadJson("ui/shop_view");
  try {
    if (json && json->is_object())
      return EaseCurve::FromJson(json->value("glideCurve", eng::Json::object()),
                                 "ui/shop_view.json");
    eng::log::error("UI: ui/shop_view.json: missing or not JSON; the glide eases in and out");
  } catch (const eng::json::DataError& e) {
    eng::log::error("UI: {}; the glide eases in and out", e.what());
  }
  return EaseCurve::EaseInOut();
}

}  // namespace ui::shop
