/*
 * Builds the widgets in a single pass over the layout's list. Each definition becomes one or more
 * objects under a parent that is looked up in the map being filled, so a parent has to come before
 * its children, an order ParseLayout enforces. Every object first gets its rectangle, then the
 * components its kind calls for, and is last entered by name for the later lookups. A label whose
 * key could not be turned into a text yet carries a small helper component that tries once more on
 * creation.
 */
#include "ui/layout/LayoutBuilder.h"

#include <string>
#include <utility>

#include "core/JsonManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/SpotAxes.h"

namespace ui {
namespace {

eng::TextAnchor anchorFor(const std::string& align) {
  if (align == "left") return eng::TextAnchor::MiddleLeft;
  if (align == "right") return eng::TextAnchor::MiddleRight;
  return eng::TextAnchor::MiddleCenter;
}

// None would fall to Horizontal here, but addImage asks only when a fill is set.
eng::ui::Image::FillMethod fillFor(WidgetDef::Fill f) {
  switch (f) {
    case WidgetDef::Fill::Vertical:
      return eng::ui::Image::FillMethod::Vertical;
    case WidgetDef::Fill::Radial:
      return eng::ui::Image::FillMethod::Radial360;
    default:
      return eng::ui::Image::FillMethod::Horizontal;
  }
}

// A label named by a language key, built while its scene is being built: the language table
// arrives in that scene's creation step, after the layout, so the key is looked up again then
// (unless code has given the label a text of its own meanwhile).
class TextKeyLabel : public eng::Component {
 public:
  explicit TextKeyLabel(std::string key) : key_(std::move(key)) {}

 protected:
  void onCreate() override {
    auto* label = gameObject().getComponent<eng::ui::Label>();
    core::JsonManager* json = core::JsonManager::instance();
    // Without a JsonManager even now, the label goes on showing its key.
    if (label && json && label->text() == key_)
      label->setText(json->GetLanguageText(core::lang::DataKey{key_}));
  }

 private:
  std::string key_;
};

// A sample label is empty even if it has a text. With no JsonManager the key itself comes back,
// which addParts takes as the sign that the lookup must be repeated.
std::string labelText(const WidgetDef& w) {
  if (w.sample) return {};
  if (w.textKey.empty()) return w.text;
  if (core::JsonManager* json = core::JsonManager::instance())
    return json->GetLanguageText(core::lang::DataKey{w.textKey});
  return w.textKey;
}

eng::ui::Image& addImage(eng::GameObject& o, const WidgetDef& w) {
  auto& image = o.addComponent<eng::ui::Image>(eng::Sprite(w.sprite));
  if (w.color) image.setColor(*w.color);
  if (w.sliced) image.setType(eng::ui::Image::Type::Sliced);
  // Comes after the sliced type on purpose of order: an image with both ends up Filled.
  if (w.fill != WidgetDef::Fill::None) {
    image.setType(eng::ui::Image::Type::Filled);
    image.setFillMethod(fillFor(w.fill));
    // Radial fills start at the top and run clockwise, as cool-down dials do.
    if (w.fill == WidgetDef::Fill::Radial) image.setFillOrigin(2);
  }
  // Plain images let taps through; addParts turns this on again for drawn panels.
  image.setRaycastTarget(w.kind == WidgetDef::Kind::Button);
  return image;
}

void addParts(eng::GameObject& o, const WidgetDef& w) {
  switch (w.kind) {
    case WidgetDef::Kind::Panel:
      // A panel with neither sprite nor colour gets no Image at all and is just a rectangle for
      // its children.
      if (!w.sprite.empty() || w.color) {
        // A drawn panel catches the taps meant for what lies under it.
        addImage(o, w).setRaycastTarget(true);
      }
      if (w.forward || w.right) o.addComponent<SpotAxes>(w.forward, w.right);
      break;
    case WidgetDef::Kind::Image:
      addImage(o, w);
      break;
    case WidgetDef::Kind::Button: {
      eng::ui::Image& image = addImage(o, w);
      auto& button = o.addComponent<eng::ui::Button>();
      button.setTargetGraphic(&image);
      break;
    }
    case WidgetDef::Kind::Label: {
      auto& label = o.addComponent<eng::ui::Label>(labelText(w));
      label.setFontSize(w.fontSize);
      label.setAlignment(anchorFor(w.align));
      label.setWrap(false);
      if (!w.font.empty()) label.setFont(w.font);
      if (w.color) label.setColor(*w.color);
      // The text equals the key when the first lookup found nothing. Sample labels are left out,
      // since their text is meant to stay empty until code sets it.
      if (!w.sample && !w.textKey.empty() && label.text() == w.textKey)
        o.addComponent<TextKeyLabel>(w.textKey);
      break;
    }
  }
}

}  // namespace

eng::GameObject* BuiltLayout::object(std::string_view name) const {
  auto it = objects_.find(name);
  return it == objects_.end() ? nullptr : it->second.get();
}

// Null both for an unknown name and for a widget without a Button; image() and label() work alike.
eng::ui::Button* BuiltLayout::button(std::string_view name) const {
  eng::GameObject* o = object(name);
  return o ? o->getComponent<eng::ui::Button>() : nullptr;
}

eng::ui::Image* BuiltLayout::image(std::string_view name) const {
  eng::GameObject* o = object(name);
  return o ? o->getComponent<eng::ui::Image>() : nullptr;
}

eng::ui::Label* BuiltLayout::label(std::string_view name) const {
  eng::GameObject* o = object(name);
  return o ? o->getComponent<eng::ui::Label>() : nullptr;
}

BuiltLayout BuildLayout(eng::GameObject& root, const LayoutDef& layout) {
  BuiltLayout built;
  eng::World& world = root.world();
  for (const WidgetDef& w : layout.widgets) {
    // Parents were checked when the layout was read; a repeated parent means its first one.
    eng::GameObject* parent = &root;
    // A parent found under neither name falls back to the root instead of failing.
    if (!w.parent.empty()) {
      parent = built.object(w.parent);
      if (!parent) parent = built.object(w.parent + "[0]");
      if (!parent) parent = &root;
    }
    const std::vector<std::string> names = w.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
      eng::GameObject& o = world.createObject(names[i], parent);
      auto& rect = o.addComponent<eng::ui::RectTransform>();
      if (w.stretch) {
        rect.stretch(*w.stretch);
      } else {
        const float k = static_cast<float>(i);
        // With position (60, -140) and step (64, 0), three copies land at x 60, 124 and 188.
        rect.place(w.anchor, {w.position.x + w.step.x * k, w.position.y + w.step.y * k}, w.size,
                   w.pivot);
      }
      addParts(o, w);
      // An inactive widget is still built in full and can be found by name, so code can switch it
      // on later.
      o.setActive(w.active);
      built.objects_[names[i]] = &o;
    }
  }
  return built;
}

}  // namespace ui
