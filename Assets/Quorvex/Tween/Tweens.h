#pragma once
// The SDK's tweens of colours, positions, scale and fill (a run is as QuorvexTween says).

#include <utility>

#include "Tween/QuorvexTween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace Quorvex::Tween {

// The colour of the raw image, else the image, on its object.
class ColorTween : public QuorvexTween {
 public:
  eng::Color fromColor = eng::Color::white();
  eng::Color toColor = eng::Color::white();
  bool cascadeColor = false;      // also every child's raw image or image
  bool hideOnCompletion = false;  // deactivates its object when a run ends

  void resetToBegining() override { paint(fromColor); }
  void toEndFrame() override { paint(toColor); }
  // Paints one object's raw image, else its image (nothing when it has neither).
  static void paintObject(eng::GameObject& object, const eng::Color& c);

 protected:
  void onTween() override { paint(eng::Color::lerp(fromColor, toColor, eased())); }
  void onTweenEnd() override;
  void swapEnds() override { std::swap(fromColor, toColor); }

 private:
  void paint(const eng::Color& c);
};

// The local x of its rectangle, from fromLocalX (its x at creation) toward targetLocalX.
class MoveXTween : public QuorvexTween {
 public:
  float fromLocalX = 0;
  float targetLocalX = 0;
  void resetToBegining() override { setX(fromLocalX); }
  void toEndFrame() override { setX(targetLocalX); }

 protected:
  void onCreate() override;
  void onTween() override { setX(fromLocalX + (targetLocalX - fromLocalX) * eased()); }
  void swapEnds() override { std::swap(fromLocalX, targetLocalX); }

 private:
  void setX(float x);
};

// The local y of its rectangle, from fromLocalY (its y at creation) toward targetLocalY.
class MoveYTween : public QuorvexTween {
 public:
  float fromLocalY = 0;
  float targetLocalY = 0;
  void resetToBegining() override { setY(fromLocalY); }
  void toEndFrame() override { setY(targetLocalY); }

 protected:
  void onCreate() override;
  void onTween() override { setY(fromLocalY + (targetLocalY - fromLocalY) * eased()); }
  void swapEnds() override { std::swap(fromLocalY, targetLocalY); }

 private:
  void setY(float y);
};

// The fill amount of the image on its object.
class ProgressTween : public QuorvexTween {
 public:
  float fromAmount = 0;
  float toAmount = 1;
  eng::Event<> endTweenEvent;
  void resetToBegining() override { fill(fromAmount); }
  void toEndFrame() override { fill(toAmount); }

 protected:
  void onTween() override { fill(fromAmount + (toAmount - fromAmount) * eased()); }
  void onTweenEnd() override;
  void swapEnds() override { std::swap(fromAmount, toAmount); }

 private:
  void fill(float amount);
};

// The local scale of targetTrans (its own object when unset).
class ScaleTween : public QuorvexTween {
 public:
  eng::Handle<eng::GameObject> targetTrans;
  eng::Vec3 fromScale{1, 1, 1};
  eng::Vec3 toScale{1, 1, 1};
  bool repositionAtStart = false;  // moves the target to startPosition at the first start
  eng::Vec3 startPosition{};
  bool playOnStart = false;
  void resetToBegining() override { scale(fromScale); }
  void toEndFrame() override { scale(toScale); }

 protected:
  void onStart() override;
  void onTweenStart() override;
  void onTween() override;
  void onTweenEnd() override;
  void swapEnds() override { std::swap(fromScale, toScale); }

 private:
  eng::GameObject* target() const;
  void scale(const eng::Vec3& s);
  bool repositioned_ = false;
};

// The colour of the label on its object.
class TextColorTween : public QuorvexTween {
 public:
  eng::Color fromColor = eng::Color::white();
  eng::Color toColor = eng::Color::white();
  eng::Event<> endTweenEvent;
  void resetToBegining() override { paint(fromColor); }
  void toEndFrame() override { paint(toColor); }

 protected:
  void onTween() override { paint(eng::Color::lerp(fromColor, toColor, eased())); }
  void onTweenEnd() override;
  void swapEnds() override { std::swap(fromColor, toColor); }

 private:
  void paint(const eng::Color& c);
};

// Spins its rectangle by rotationSpeed degrees a frame while enabled (a wait indicator).
class RotateTween : public eng::Component {
 public:
  float rotationSpeed = 5;
  // On: spins and shows its image opaque white; off: stops and hides it.
  void enableRotation(bool on);
  bool rotating() const { return rotating_; }

 protected:
  void onUpdate() override;

 private:
  bool rotating_ = false;
};

}  // namespace Quorvex::Tween
