#pragma once
// Checks a built screen as a player's thumb and eyes meet it, for every screen's tests:
// every widget that takes taps and is shown lies inside the canvas, is at least 88 × 88 canvas
// units (a fingertip on a 720-wide phone) and overlaps no other shown one; every label of the
// layout fits its rectangle in both languages (language keys looked up in both tables,
// literal texts as written, which should be the widest sample the label shows).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"

namespace testutil {

constexpr float kMinTapSize = 88;

inline std::string describe(const eng::ui::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

// The shown widgets that take taps under `root`: inside the canvas, big enough, apart.
inline void ExpectTapTargetsSound(const eng::GameObject& root) {
  std::vector<eng::ui::Button*> buttons = root.getComponentsInChildren<eng::ui::Button>(false);
  std::vector<std::pair<std::string, eng::ui::Rect>> rects;
  for (eng::ui::Button* b : buttons) {
    if (!b->isActiveAndEnabled()) continue;
    eng::ui::RectTransform* rt = b->gameObject().getComponent<eng::ui::RectTransform>();
    ASSERT_NE(rt, nullptr) << b->gameObject().name();
    const eng::ui::Rect r = rt->canvasRect();
    const std::string name = b->gameObject().name();
    const eng::ui::Canvas* canvas = rt->canvas();
    ASSERT_NE(canvas, nullptr) << name;
    const eng::Vec2 size = canvas->size();
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.max().x <= size.x + 0.5f &&
                r.max().y <= size.y + 0.5f)
        << name << " " << describe(r) << " leaves the canvas";
    EXPECT_GE(r.width, kMinTapSize) << name << " is too narrow to tap";
    EXPECT_GE(r.height, kMinTapSize) << name << " is too low to tap";
    for (const auto& other : rects) {
      const eng::ui::Rect both = r.intersect(other.second);
      EXPECT_TRUE(both.width < 0.5f || both.height < 0.5f)
          << name << " " << describe(r) << " overlaps " << other.first << " "
          << describe(other.second);
    }
    rects.emplace_back(name, r);
  }
}

// The text of a key in one language table ("Language_KR", "Language_EN"); the key when absent.
inline std::string LanguageText(const std::string& table, const std::string& key) {
  static std::map<std::string, eng::Json> tables;
  auto it = tables.find(table);
  if (it == tables.end()) {
    std::optional<eng::Json> json = eng::resources::loadJson("lang/" + table);
    it = tables
             .emplace(table,
                      json && json->is_array() && !json->empty() ? (*json)[0] : eng::Json::object())
             .first;
  }
  auto text = it->second.find(key);
  return text != it->second.end() && text->is_string() ? text->get<std::string>() : key;
}

// Every label of the layout fits its rectangle on one line in both languages.
inline void ExpectLabelsFit(const ui::LayoutDef& layout, const ui::BuiltLayout& built) {
  static eng::FontLibrary fonts;
  if (!fonts.available()) GTEST_SKIP() << "no font on this machine";
  for (const ui::WidgetDef& w : layout.widgets) {
    if (w.kind != ui::WidgetDef::Kind::Label) continue;
    std::vector<std::string> texts;
    if (w.textKey.empty()) {
      texts.push_back(w.text);
    } else {
      texts.push_back(LanguageText("Language_KR", w.textKey));
      texts.push_back(LanguageText("Language_EN", w.textKey));
    }
    const eng::TextMetrics metrics =
        fonts.metrics(w.font.empty() ? fonts.defaultFont() : w.font, w.fontSize);
    for (const std::string& name : w.names()) {
      eng::GameObject* o = built.object(name);
      ASSERT_NE(o, nullptr) << name;
      const eng::Vec2 size = o->getComponent<eng::ui::RectTransform>()->size();
      for (const std::string& text : texts) {
        EXPECT_LE(metrics.width(text), size.x)
            << layout.source << ": " << name << " \"" << text << "\" is wider than its label";
        EXPECT_LE(metrics.lineHeight, size.y + 1)
            << layout.source << ": " << name << " is lower than its font";
      }
    }
  }
}

}  // namespace testutil
