#pragma once
// The slides of a slide promotion. The generator makes one slide per picture URL when the
// pictures are asked for; each slide moves under "Content", 1200 apart, loads its picture and
// reports it to the counter. The last slide to scale out switches off "TypeSlide".

#include <functional>

#include "View/View.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}
namespace Quorvex {
class TextureLoader;
class TextureLifeCycle;
namespace Tween {
class ColorTween;
class ScaleTween;
}  // namespace Tween
}  // namespace Quorvex

namespace Quorvex::View {

class SlideViewGenerator : public eng::Component {
 public:
  // Builds one slide's object (a SlideView with its raw image, tweens, loader and button);
  // the slide template.
  std::function<void(eng::GameObject& slide)> slideTemplate;

 protected:
  void onCreate() override;

 private:
  eng::Handle<TextureLifeCycle> counter_;
  eng::EventToken token_;
};

class SlideView : public View {
 public:
  static constexpr int TERM = 1200;
  static constexpr int VIEW_W = 1000, VIEW_H = 1500;

  // Live slides; each new one takes the next index (from 1).
  static int instanceNum() { return instanceNum_; }
  int index() const { return index_; }

  eng::Handle<TextureLoader> textureLoader;  // the one on its object when unset

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void onViewStateChange(ViewLifeCycle::Status state) override;

 private:
  void loadPicture();
  void onScaledIn();
  void onScaledOut();

  static inline int instanceNum_ = 0;
  int index_ = 0;
  bool counted_ = false;
  eng::Handle<Tween::ScaleTween> scaleTween_;
  eng::Handle<Tween::ColorTween> colorTween_;
};

}  // namespace Quorvex::View
