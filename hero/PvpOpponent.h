#pragma once
// What the hero's death does to the PvP opponent (which comes later): the match is over, so
// the opponent stops every sequence and closes its trophy.

namespace hero {

class PvpOpponent {
 public:
  virtual ~PvpOpponent() = default;
  virtual void StopForMatchEnd() = 0;
};

}  // namespace hero
