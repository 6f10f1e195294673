#pragma once
// Base of the settings of a mediation back end: a data file named after the settings type in
// the resource folder "PlatformAdvertisement", loaded on first use and cached. The values are
// deployment settings. Main thread.
//
// T provides `static constexpr std::string_view TypeName` and `static T FromJson(const
// eng::Json&)`.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

namespace Quorvex::Platform::Advertisement {

template <typename T>
class MediationSettings {
 public:
  static constexpr std::string_view ResourceFolder = "PlatformAdvertisement";
  static std::string_view FileName() { return T::TypeName; }

  // The settings, loaded on first use (and again while they are missing); nullptr when the
  // resource does not exist or is not valid JSON.
  static const T* Instance() {
    std::optional<T>& instance = cache();
    if (!instance) {
      const std::string name = std::string(ResourceFolder) + "/" + std::string(FileName());
      if (auto json = eng::resources::loadJson(name)) instance = T::FromJson(*json);
    }
    return instance ? &*instance : nullptr;
  }
  // Forgets the cached settings (the next Instance() reads the file again).
  static void Reset() { cache().reset(); }

 private:
  // Inside a function: T is still incomplete where this base is named.
  static std::optional<T>& cache() {
    static std::optional<T> instance;
    return instance;
  }
};

}  // namespace Quorvex::Platform::Advertisement
