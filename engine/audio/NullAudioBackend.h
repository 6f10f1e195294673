#pragma once
// A silent back end that records what was played (tests and headless runs).

#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Record {
    int voice = 0;
    VoiceStart start;
  };

  const char* name() const override { return "null"; }
  void start(int voice, const VoiceStart& v, const AudioLibrary& library) override;
  void stop(int voice) override { active_.erase(voice); }
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  // Every start, in order.
  const std::vector<Record>& plays() const { return plays_; }
  int playCount(const std::string& clip) const;
  // Voices started and not stopped (paused ones included).
  const std::map<int, VoiceStart>& active() const { return active_; }
  bool paused(int voice) const;
  void clearRecords() { plays_.clear(); }

 private:
  std::vector<Record> plays_;
  std::map<int, VoiceStart> active_;
  std::map<int, bool> paused_;
};

}  // namespace eng
