#pragma once
// The talents' values as the code that applies them reads them, at the moment they apply. The
// talent manager implements it; callers find it in the world, and without one every talent
// reads as not learned (value 0, level 0).

#include "core/Talent.h"

namespace core {

class TalentValues {
 public:
  virtual ~TalentValues() = default;
  virtual float GetValue(TALENT talent) const = 0;
  virtual int GetLevel(TALENT talent) const = 0;
};

}  // namespace core
