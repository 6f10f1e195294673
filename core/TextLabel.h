#pragma once
// The text of an on-screen label, as the display code sets it. The user interface gives it a
// font and a place on screen.

#include <string>
#include <string_view>

namespace core {

class TextLabel {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string_view text) { text_ = text; }

 private:
  std::string text_;
};

}  // namespace core
