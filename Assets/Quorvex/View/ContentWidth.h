#pragma once
// Sizes the slide strip to its slides once a slide promotion has loaded.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorvex::View {

class ContentWidth : public eng::Component {
 protected:
  void onCreate() override;

 private:
  eng::EventToken token_;
};

}  // namespace Quorvex::View
