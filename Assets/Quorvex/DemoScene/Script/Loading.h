#pragma once
// Loading dots: every half second the label shows `str` followed by no dot, one dot, then two.

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace eng::ui {
class Label;
}

namespace Quorvex {

class Loading : public eng::Cloneable<Loading> {
 public:
  static constexpr float kStep = 0.5f;  // seconds (scaled)

  eng::ui::Label* text = nullptr;
  std::string str;
  float t = 0;
  int num = 0;
  std::array<std::string, 3> loading = {"", ".", ".."};

 protected:
  void onUpdate() override;
};

}  // namespace Quorvex
