#pragma once
// The plain fonts every AutoSelectFont label shares: loaded by the first one that starts and
// kept for the rest of the run (on an object that survives scene loads). Reached as the world's
// service of this type while it exists.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace ui {

class SharedFonts : public eng::Component {
 public:
  // nullopt is no font: the name is not one of the game's plain fonts.
  std::optional<std::string> font;
  std::optional<std::string> boldFont;
  std::optional<std::string> dotFont;

  // The world's shared fonts, made (empty) on first use.
  static SharedFonts& of(eng::World& world);
  bool loaded = false;

  // A plain font by name from the font table (data/art/fonts.json), or nullopt.
  static std::optional<std::string> resource(std::string_view name);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace ui
