/*
 * Keeps the text of an entry field and edits it while the field has focus. Focus is recorded both
 * here and in the UiSystem, and focus() and endEdit() change the two together. Typing works on a
 * copy that is committed through setText(), which raises the change event; the label and
 * placeholder are brought up to date separately in the late update.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {
namespace {

// Counts characters by skipping continuation bytes (binary 10xxxxxx), so a two-byte "é" counts
// once.
std::size_t utf8Count(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Removes bytes from the end up to and including the lead byte of the last character; an empty
// string stays empty.
void popUtf8(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

void InputField::setText(std::string t) {
  // Typing commits on each call, changed or not, so this check keeps idle frames from raising the
  // event.
  if (t == text_) return;
  text_ = std::move(t);
  changed_.raise(text_);
}

void InputField::setTextComponent(Label* l) {
  label_ = l;
}

void InputField::setPlaceholder(Graphic* g) {
  placeholder_ = g;
}

void InputField::onPointerClick(const PointerEventData&) {
  if (isInteractable()) focus();
}

void InputField::focus() {
  if (focused_) return;
  if (UiSystem* ui = world().service<UiSystem>()) ui->setFocused(this);
  focused_ = true;
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before anything is called, so a nested endEdit() returns at once and the end event is
  // raised once per edit.
  focused_ = false;
  // Focus may already belong to another widget, which must keep it.
  if (UiSystem* ui = world().service<UiSystem>(); ui && ui->focused() == this)
    ui->setFocused(nullptr);
  endEdit_.raise(text_);
}

std::string InputField::filtered(const std::string& typed) const {
  std::string out;
  for (char c : typed) {
    if (content_ == ContentType::IntegerNumber) {
      // A minus counts only as the very first character: into an empty field "-5" passes whole,
      // while "5-" becomes "5".
      const bool sign = c == '-' && text_.empty() && out.empty();
      if (!(c >= '0' && c <= '9') && !sign) continue;
    }
    out += c;
  }
  return out;
}

void InputField::processTyping(const Input& input) {
  if (!focused_) return;
  std::string t = text_;
  if (input.keyDown(Key::Backspace)) popUtf8(t);
  for (char c : filtered(input.typedText())) {
    t += c;
    if (limit_ > 0 && utf8Count(t) > static_cast<std::size_t>(limit_)) popUtf8(t);
  }
  setText(std::move(t));
  // Comes after the commit, so the end event carries the text typed in the same frame.
  if (input.keyDown(Key::Return)) endEdit();
}

void InputField::onLateUpdate() {
  Selectable::onLateUpdate();
  if (auto* l = dynamic_cast<Label*>(label_.get())) {
    // A caret blinks at the end while focused.
    const bool caret = focused_ && static_cast<long>(time().unscaledTime * 2) % 2 == 0;
    l->setText(text_ + (caret ? "|" : ""));
  }
  if (auto* g = dynamic_cast<Component*>(placeholder_.get()))
    g->setEnabled(text_.empty() && !focused_);
}

void InputField::onDisable() {
  // Ends the edit first, so a disabled field does not keep the focus.
  endEdit();
  Selectable::onDisable();
}

}  // namespace eng::ui
