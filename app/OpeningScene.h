#pragma once
// The first-run opening (scene 2): a title card with one line of premise. It moves on to
// "Main" by name after kShowFor seconds or at a tap, whichever comes first.

namespace eng {
class World;
}

namespace app {

inline constexpr float kOpeningShowFor = 1.0f;  // seconds (scaled)

void BuildOpeningScene(eng::World& world);

}  // namespace app
