#pragma once
// The single-button message popup, as the game calls it. The user interface implements it;
// callers find it in the world and log at debug level without one.

#include <string_view>

namespace core {

class PopupMessages {
 public:
  virtual ~PopupMessages() = default;
  virtual void ShowPopupMessage(std::string_view text) = 0;
};

}  // namespace core
