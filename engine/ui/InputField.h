#pragma once
// A one-line text entry. A click focuses it; while focused, typed text and Backspace edit
// it and Return (or a click elsewhere) ends the edit. The text shows in its label, the
// placeholder while it is empty.

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {
class Input;
}

namespace eng::ui {

class Label;
class Graphic;

class InputField : public Cloneable<InputField, Selectable>, public PointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  InputField() = default;
  InputField(const InputField& o)
      : Cloneable<InputField, Selectable>(o),
        text_(o.text_),
        limit_(o.limit_),
        content_(o.content_),
        label_(o.label_),
        placeholder_(o.placeholder_) {}

  const std::string& text() const { return text_; }
  // Raises onValueChanged when the text changes.
  void setText(std::string t);
  int characterLimit() const { return limit_; }  // 0: no limit (in characters)
  void setCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
  ContentType contentType() const { return content_; }
  void setContentType(ContentType c) { content_ = c; }
  void setTextComponent(Label* l);
  void setPlaceholder(Graphic* g);
  bool isFocused() const { return focused_; }

  Event<const std::string&>& onValueChanged() { return changed_; }
  Event<const std::string&>& onEndEdit() { return endEdit_; }

  void onPointerClick(const PointerEventData& e) override;
  // Focus handling and typing, driven by the UI system.
  void focus();
  void endEdit();
  void processTyping(const Input& input);

 protected:
  void onLateUpdate() override;
  void onDisable() override;

 private:
  std::string filtered(const std::string& typed) const;
  std::string text_;
  int limit_ = 0;
  ContentType content_ = ContentType::Standard;
  Handle<Component> label_, placeholder_;
  bool focused_ = false;
  Event<const std::string&> changed_, endEdit_;
};

}  // namespace eng::ui
