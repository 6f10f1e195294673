/*
 * Turns a screen's JSON into a checked list of widget definitions, or into one message about the
 * first fault. LoadLayout fetches the document, ParseLayout walks its list, and readWidget fills
 * one definition over its defaults, field by field, before testing how the fields go together. The
 * field reader remembers the first error and makes later reads do nothing, so the reads run in a
 * row and are tested once at the end. ParseLayout also gathers the names made so far, which lets
 * it check parents and duplicates in list order.
 */
#include "ui/layout/LayoutDef.h"

#include <cmath>
#include <set>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/util/Format.h"

namespace ui {
namespace {

// Reads the fields of one widget; the first fault names the field.
class FieldReader {
 public:
  FieldReader(const eng::Json& json, std::string where) : json_(json), where_(std::move(where)) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // An absent field leaves `out` alone, so the default in WidgetDef stands; the other readers do
  // the same. A required text must also be non-empty, while an optional one may be "".
  void text(const char* field, std::string& out, bool required = false) {
    const eng::Json* v = find(field, required);
    if (!v) return;
    if (!v->is_string() || (required && v->get<std::string>().empty()))
      return fail(field, "expected a text");
    out = v->get<std::string>();
  }
  // Both bounds are allowed values. The test is made on the double, before narrowing to float.
  void number(const char* field, float& out, float min, float max) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    if (!v->is_number() || v->get<double>() < min || v->get<double>() > max)
      return fail(field, eng::format("expected a number from {0} to {1}", min, max));
    out = v->get<float>();
  }
  void integer(const char* field, int& out, int min, int max) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    // Compared as long long because narrowing first could wrap a huge value into the range:
    // 4294967297 would become 1 and pass as a count. A number written 3.0 is not an integer here
    // and is refused.
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
      return fail(field, eng::format("expected a whole number from {0} to {1}", min, max));
    out = v->get<int>();
  }
  void flag(const char* field, bool& out) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    if (!v->is_boolean()) return fail(field, "expected true or false");
    out = v->get<bool>();
  }
  // Two numbers; with `positive` both above 0, with `unit` both in 0..1.
  void pair(const char* field, eng::Vec2& out, bool positive = false, bool unit = false) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    const bool shape =
        v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    // The types are tested before the values are read, and `out` is written only once both numbers
    // pass, so a fault never leaves half a pair.
    if (shape) {
      const float x = (*v)[0].get<float>(), y = (*v)[1].get<float>();
      const bool ok =
          (!positive || (x > 0 && y > 0)) && (!unit || (x >= 0 && x <= 1 && y >= 0 && y <= 1));
      if (ok) {
        out = {x, y};
        return;
      }
    }
    fail(field, positive ? "expected two numbers above 0"
                : unit   ? "expected two numbers from 0 to 1"
                         : "expected two numbers");
  }
  // Three numbers, not all zero (a direction).
  void axis(const char* field, std::optional<eng::Vec3>& out) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
        (*v)[2].is_number()) {
      const eng::Vec3 a{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
      // A JSON number too large for a float turns infinite when narrowed, hence the finite test.
      if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) &&
          (a.x != 0 || a.y != 0 || a.z != 0)) {
        out = a;
        return;
      }
    }
    fail(field, "expected three numbers, not all zero");
  }
  void color(const char* field, std::optional<eng::Color>& out) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    if (v->is_string()) {
      // A text that does not parse leaves `out` empty and falls through to the message below.
      out = eng::Color::parse(v->get<std::string>());
      if (out) return;
    }
    fail(field, "expected a colour such as \"#1B1430\" or \"#1B1430F5\"");
  }
  template <typename E, std::size_t N>
  void choice(const char* field, E& out, const std::pair<std::string_view, E> (&options)[N]) {
    const eng::Json* v = find(field, false);
    if (!v) return;
    if (v->is_string()) {
      for (const auto& o : options)
        if (o.first == v->get<std::string>()) {
          out = o.second;
          return;
        }
    }
    // The message lists the options from the table itself, so a new entry shows up in it without
    // further work.
    std::string names;
    for (const auto& o : options)
      names += (names.empty() ? "\"" : ", \"") + std::string(o.first) + "\"";
    fail(field, "expected one of " + names);
  }
  // Fields this reader does not know: a misspelt field must not pass silently.
  void noOthers(const std::set<std::string_view>& known) {
    for (auto it = json_.begin(); it != json_.end(); ++it)
      if (!known.count(it.key())) return fail(it.key().c_str(), "unknown field");
  }
  // Only the first fault is kept; readWidget can therefore call this repeatedly without losing the
  // original cause.
  void fail(const char* field, const std::string& why) {
    if (error_.empty()) error_ = where_ + "." + field + ": " + why;
  }

 private:
  // Null means absent or already failed, and callers treat both as nothing to read. The JSON must
  // be an object, which readWidget checks before making a reader.
  const eng::Json* find(const char* field, bool required) {
    if (failed()) return nullptr;
    auto it = json_.find(field);
    if (it == json_.end()) {
      if (required) fail(field, "missing");
      return nullptr;
    }
    return &*it;
  }
  // Held by reference: the JSON has to outlive the reader.
  const eng::Json& json_;
  std::string where_;
  std::string error_;
};

// Must hold every field readWidget reads. A field read there but not listed here would be refused
// as unknown.
const std::set<std::string_view> kFields = {
    "name",    "kind",     "parent", "anchor", "pivot",  "position", "size", "stretch",
    "count",   "step",     "active", "sprite", "color",  "sliced",   "fill", "text",
    "textKey", "fontSize", "font",   "align",  "sample", "forward",  "right"};

constexpr std::pair<std::string_view, WidgetDef::Kind> kKinds[] = {
    {"panel", WidgetDef::Kind::Panel},
    {"image", WidgetDef::Kind::Image},
    {"button", WidgetDef::Kind::Button},
    {"label", WidgetDef::Kind::Label}};
// There is no entry for None; a widget gets it by leaving the field out.
constexpr std::pair<std::string_view, WidgetDef::Fill> kFills[] = {
    {"horizontal", WidgetDef::Fill::Horizontal},
    {"vertical", WidgetDef::Fill::Vertical},
    {"radial", WidgetDef::Fill::Radial}};
// The numbers serve only inside readWidget, which maps them back to the texts WidgetDef stores.
constexpr std::pair<std::string_view, int> kAligns[] = {{"left", 0}, {"center", 1}, {"right", 2}};

std::optional<WidgetDef> readWidget(const eng::Json& json, const std::string& where,
                                    std::string& error) {
  if (!json.is_object()) {
    error = where + ": expected an object";
    return std::nullopt;
  }
  WidgetDef w;
  FieldReader r(json, where);
  // Runs first so that a misspelt "nam" is reported as an unknown field and not as a missing
  // "name".
  r.noOthers(kFields);
  r.text("name", w.name, true);
  // choice() treats its field as optional, so the presence of the kind is checked here.
  if (json.contains("kind")) {
    r.choice("kind", w.kind, kKinds);
  } else {
    r.fail("kind", "missing");
  }
  r.text("parent", w.parent);
  r.pair("anchor", w.anchor, false, true);
  r.pair("pivot", w.pivot, false, true);
  r.pair("position", w.position);
  r.pair("size", w.size, true);
  // Presence matters apart from the value, as an inset of 0 is a real setting: it fills the parent
  // exactly.
  if (json.contains("stretch")) {
    float inset = 0;
    r.number("stretch", inset, -2000, 2000);
    w.stretch = inset;
  }
  // Left out, the count stays 0 and means one widget with its plain name; a count of 1 makes
  // "name[0]" instead.
  r.integer("count", w.count, 1, 64);
  r.pair("step", w.step);
  r.flag("active", w.active);
  r.text("sprite", w.sprite);
  r.color("color", w.color);
  r.flag("sliced", w.sliced);
  r.choice("fill", w.fill, kFills);
  r.text("text", w.text);
  r.text("textKey", w.textKey);
  r.flag("sample", w.sample);
  float fontSize = static_cast<float>(w.fontSize);
  r.number("fontSize", fontSize, 8, 200);
  // A fraction is dropped: 24.7 becomes 24.
  w.fontSize = static_cast<int>(fontSize);
  r.text("font", w.font);
  int align = 1;
  r.choice("align", align, kAligns);
  w.align = align == 0 ? "left" : align == 2 ? "right" : "center";
  r.axis("forward", w.forward);
  r.axis("right", w.right);
  if (!r.failed() && w.kind != WidgetDef::Kind::Panel && (w.forward || w.right))
    r.fail(w.forward ? "forward" : "right", "only panels (spots) take this field");
  // Looks at the JSON and not at the values, so even an empty "text" on an image is refused.
  if (!r.failed() && w.kind != WidgetDef::Kind::Label &&
      (json.contains("text") || json.contains("textKey") || json.contains("fontSize") ||
       json.contains("sample")))
    r.fail(json.contains("text")      ? "text"
           : json.contains("textKey") ? "textKey"
                                      : "fontSize",
           "only labels take this field");
  if (!r.failed() && !w.text.empty() && !w.textKey.empty())
    r.fail("textKey", "a label has a text or a textKey, not both");
  if (!r.failed() && json.contains("step") && !json.contains("count"))
    r.fail("step", "only repeated widgets (with a count) have a step");
  // The size has a default of 100 x 100, so only the JSON tells whether the layout gave one.
  if (!r.failed() && json.contains("stretch") && json.contains("size"))
    r.fail("size", "a stretched widget takes its parent's size");
  if (!r.failed() && w.kind == WidgetDef::Kind::Button && w.sprite.empty() && !w.color)
    r.fail("sprite", "a button needs a sprite or a colour to be seen");
  if (r.failed()) {
    error = r.error();
    return std::nullopt;
  }
  return w;
}

}  // namespace

// ParseLayout checks these names and BuildLayout creates objects under them, so both agree.
// "arrObj_Heart" with count 3 gives "arrObj_Heart[0]" to "arrObj_Heart[2]".
std::vector<std::string> WidgetDef::names() const {
  if (count == 0) return {name};
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back(eng::format("{0}[{1}]", name, i));
  return out;
}

std::optional<LayoutDef> ParseLayout(const eng::Json& json, const std::string& source,
                                     std::string& error) {
  if (!json.is_object() || !json.contains("widgets") || !json["widgets"].is_array()) {
    error = source + ".widgets: expected a list of widgets";
    return std::nullopt;
  }
  LayoutDef layout;
  layout.source = source;
  std::set<std::string> seen;
  const eng::Json& widgets = json["widgets"];
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    std::string where = eng::format("{0}: widgets[{1}]", source, i);
    // The name is added when it can be read; otherwise the index alone identifies the widget.
    if (widgets[i].is_object() && widgets[i].contains("name") && widgets[i]["name"].is_string())
      where += " (" + widgets[i]["name"].get<std::string>() + ")";
    std::optional<WidgetDef> w = readWidget(widgets[i], where, error);
    if (!w) return std::nullopt;
    // `seen` holds only names from earlier entries, so a widget cannot be its own parent and no
    // cycle can arise.
    if (!w->parent.empty() && !seen.count(w->parent)) {
      error = where + ".parent: \"" + w->parent + "\" is not a widget listed before it";
      return std::nullopt;
    }
    // Each name of a repeated widget is claimed, so a single widget called "a[0]" clashes with a
    // repeated "a".
    for (const std::string& name : w->names()) {
      if (!seen.insert(name).second) {
        error = where + ".name: \"" + name + "\" is used twice";
        return std::nullopt;
      }
    }
    layout.widgets.push_back(std::move(*w));
  }
  return layout;
}

// The loader takes the path without its extension; `source` adds it for the messages. An absent
// file and a malformed one give the same error.
std::optional<LayoutDef> LoadLayout(const std::string& screen, std::string& error) {
  const std::string source = "ui/" + screen + ".json";
  std::optional<eng::Json> json = eng::resources::loadJson("ui/" + screen);
  if (!json) {
    error = source + ": missing or not JSON";
    return std::nullopt;
  }
  return ParseLayout(*json, source, error);
}

}  // namespace ui
