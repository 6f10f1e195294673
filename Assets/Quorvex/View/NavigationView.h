#pragma once
// The page dots of a slide promotion: one per slide in a row, made by the generator when the
// pictures are asked for. The dot of the slide nearest the centre is opaque, the others dim;
// all are invisible until the popup shows and again once it hides.

#include <functional>

#include "View/View.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}
namespace Quorvex {
class TextureLifeCycle;
}

namespace Quorvex::View {

class NavigationGenerator : public eng::Component {
 public:
  static constexpr float kSpacing = 40;
  // Builds one dot's object (the dot template); a NavigationView is added when it has none.
  std::function<void(eng::GameObject& dot)> dotTemplate;

 protected:
  void onCreate() override;

 private:
  eng::Handle<TextureLifeCycle> counter_;
  eng::EventToken token_;
};

class NavigationView : public View {
 public:
  static constexpr float kDimAlpha = 0.35f;
  // The picture this dot stands for (from 0, left to right).
  int page = 0;
  bool selected() const { return selected_; }

 protected:
  void onStart() override;
  void onViewStateChange(ViewLifeCycle::Status state) override;

 private:
  void paint();
  bool shown_ = false;
  bool selected_ = false;
};

}  // namespace Quorvex::View
