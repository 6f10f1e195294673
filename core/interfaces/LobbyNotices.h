#pragma once
// What the game flow asks the lobby to show when the scene starts: the notice that floor keys
// were granted and the request to rate the game. The user interface implements it; the game
// flow finds it in the world and logs at debug level without one.

namespace core {

class LobbyNotices {
 public:
  virtual ~LobbyNotices() = default;
  virtual void ShowTalentUpdateNotice() = 0;
  virtual void RequestRating() = 0;
};

}  // namespace core
