#pragma once
// The layout of one screen as data (data/ui/<screen>.json): a list of widgets, each placed in
// its parent's rectangle. Reading validates every field and fails with the file, the widget
// and the field, e.g. "ui/hud.json: widgets[3] (button_Attack).size: expected two numbers
// above 0".
//
//   {"widgets": [
//     {"name": "obj_InGameUI", "kind": "panel", "stretch": 0},
//     {"name": "button_Attack", "parent": "obj_InGameUI", "kind": "button",
//      "anchor": [1, 0], "position": [-150, 170], "size": [220, 220], "sprite": "hud_attack"},
//     {"name": "arrObj_Heart", "parent": "obj_InGameUI", "kind": "image", "count": 3,
//      "step": [64, 0], "anchor": [0, 1], "position": [60, -140], "size": [56, 56],
//      "sprite": "hud_heart"}]}
//
// kind: "panel" (a rectangle, drawn only with a colour or sprite), "image", "button" (an image
// that takes taps) or "label". A widget with "count" N is N widgets named name[0..N-1], each
// "step" further on. "parent" names a widget listed before it (or one of a repeated widget's
// names); widgets without one hang under the screen's root. A panel that stands for a spot
// of a row laid out in depth may give the row's axes: "forward" and "right", three numbers
// each, not all zero.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace ui {

struct WidgetDef {
  enum class Kind { Panel, Image, Button, Label };
  enum class Fill { None, Horizontal, Vertical, Radial };

  std::string name;
  Kind kind = Kind::Panel;
  std::string parent;  // empty: the screen's root
  // Placement: anchors at one point with a size, or stretched over the parent (inset).
  eng::Vec2 anchor{0.5f, 0.5f};
  eng::Vec2 pivot{0.5f, 0.5f};
  eng::Vec2 position{};
  eng::Vec2 size{100, 100};
  std::optional<float> stretch;
  int count = 0;  // 0: one widget by its name; N: name[0] .. name[N-1]
  eng::Vec2 step{};
  bool active = true;
  // Pictures.
  std::string sprite;
  std::optional<eng::Color> color;
  bool sliced = false;
  Fill fill = Fill::None;
  // Labels: a literal text or a language key (looked up when the screen is built).
  std::string text;
  std::string textKey;
  bool sample = false;  // text is only the widest the label shows: built empty
  int fontSize = 32;
  std::string font;
  std::string align = "center";  // "left", "center" or "right"
  // Spots (panels only): the axes of a row laid out in depth; unset keeps the screen's own.
  std::optional<eng::Vec3> forward, right;

  bool takesTaps() const { return kind == Kind::Button; }
  // The names this definition makes: name, or name[0..count-1].
  std::vector<std::string> names() const;
};

struct LayoutDef {
  std::string source;  // the file, for messages
  std::vector<WidgetDef> widgets;
};

// Reads a layout; nullopt with `error` naming the file, widget and field of the first fault.
std::optional<LayoutDef> ParseLayout(const eng::Json& json, const std::string& source,
                                     std::string& error);
// Loads data/ui/<screen>.json.
std::optional<LayoutDef> LoadLayout(const std::string& screen, std::string& error);

}  // namespace ui
