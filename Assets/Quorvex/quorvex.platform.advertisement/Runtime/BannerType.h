/*
 * The banner formats a caller can ask LoadBanner for.
 */
#pragma once

namespace Quorvex::Platform::Advertisement {

enum class BannerType { SmartBanner, AnchoredAdaptive };

}  // namespace Quorvex::Platform::Advertisement
