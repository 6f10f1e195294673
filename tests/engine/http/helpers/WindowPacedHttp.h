#pragma once
// Drives an HTTP client as a windowed run does: polled in each frame's input and never waited
// for at the end of a headless frame, so a reply lands in whichever frame runs when it arrives.
// For tests of what happens while a request is still in flight.

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"

namespace fttest {

class WindowPacedHttp final : public eng::FrameService {
 public:
  explicit WindowPacedHttp(eng::http::HttpClient& client) : client_(client) {}
  void input(eng::World& world) override { client_.input(world); }

 private:
  eng::http::HttpClient& client_;
};

}  // namespace fttest
