#pragma once
// The screens of a climb as the game flow calls them: the gradient at the top of the tower
// and the result at the end. The user interface implements it; the game flow finds it in the
// world and logs at debug level without one.

namespace core {

class RunScreens {
 public:
  virtual ~RunScreens() = default;
  // Shown while a climb is below the top floor.
  virtual void ShowTopGradation(bool isShow) = 0;
  // The result panel: isComplete false when the hero fell.
  virtual void ShowResult(bool isComplete, int key) = 0;
};

}  // namespace core
