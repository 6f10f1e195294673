#pragma once
// Draws that return scripted values in order, for rules whose outcome depends on them. Once the
// script runs out, value() gives 0 and rangeInt its lower end; `used` counts the draws.

#include <deque>
#include <stdexcept>

#include "core/Draws.h"

namespace core::testing {

class ScriptedDraws final : public Draws {
 public:
  ScriptedDraws() = default;
  ScriptedDraws(std::initializer_list<float> values) : values_(values) {}

  void values(std::initializer_list<float> v) { values_.insert(values_.end(), v); }
  void ints(std::initializer_list<int> v) { ints_.insert(ints_.end(), v); }

  float value() override {
    ++usedValues;
    if (values_.empty()) return 0;
    const float v = values_.front();
    values_.pop_front();
    return v;
  }
  int rangeInt(int a, int b) override {
    ++usedInts;
    if (ints_.empty()) return a;
    const int v = ints_.front();
    ints_.pop_front();
    if (v < a || v > b) throw std::out_of_range("scripted integer outside the asked range");
    return v;
  }

  bool exhausted() const { return values_.empty() && ints_.empty(); }
  int usedValues = 0;
  int usedInts = 0;

 private:
  std::deque<float> values_;
  std::deque<int> ints_;
};

}  // namespace core::testing
