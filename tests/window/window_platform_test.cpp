// The window's part of the platform, with the events a desktop sends: pointer positions through
// the picture's box, a resized window keeping its picture's shape, a window off screen standing
// still, and the back key and the close button taking a phone's paths.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "helpers/WindowTest.h"

namespace {

using eng::platform::GameWindow;

// Drives an empty engine through a real window by putting SDL events in the queue and running
// frames, then reads the input state, the picture's size and the frame counter. Each test calls
// open first, which also finds the SDL window that the event helpers address. A pushed event has
// no effect until a later frame reads it, so the tests run a frame between sending and checking.
class WindowPlatform : public wintest::WindowTest {
 protected:
  // A window of that size for a game drawn for shapes 4:3 to 2436:1125, with nothing in it.
  void open(int width, int height) {
    const eng::platform::WindowOptions o = wintest::gameWindowOptions(width, height);
    std::string error;
    window = GameWindow::open(engine, o, error);
    ASSERT_TRUE(window) << error;
    for (Uint32 id = 1; id < 64 && !sdlWindow; ++id)
      sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_TRUE(sdlWindow);
  }
  void TearDown() override {
    window.reset();
    wintest::WindowTest::TearDown();
  }

  // SDL copies the event into its queue, so a local one will do. A result of 0 means an event
  // filter dropped it, and a negative one is an error.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(sdlWindow);
    e.window.event = static_cast<Uint8>(what);
    push(e);
  }
  void click(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(sdlWindow);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(sdlWindow);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    push(e);
  }
  eng::Input& input() { return window->input().state(); }
  std::uint64_t frames() { return engine.world().time().frameCount; }

  // Declared before the window, so it is destroyed after it; the window works on this engine.
  eng::Engine engine{{.headless = false, .seed = 1, .fixedFrameTime = true}};
  std::unique_ptr<GameWindow> window;
  // Borrowed from SDL for addressing events; it is valid only while the window is open.
  SDL_Window* sdlWindow = nullptr;
};

TEST_F(WindowPlatform, PointerPositionsAreMappedThroughThePicturesBox) {
  open(1280, 720);  // the 4:3 picture, 540x720, between bars 370 wide
  ASSERT_EQ(window->renderer().screenWidth(), 540);
  ASSERT_EQ(window->renderer().screenHeight(), 720);
  window->frame();
  struct Case {
    int x, y;      // in the window, from the top-left
    float px, py;  // in the picture, from the bottom-left
  };
  // The bars are (1280 - 540) / 2 = 370 wide. Window point (909, 719) thus becomes x = 909 - 370 =
  // 539 and y = 720 - 719 = 1, and a point on the left bar gets a negative x instead of being
  // clamped.
  const Case cases[] = {{370, 0, 0, 720},
                        {640, 360, 270, 360},
                        {909, 719, 539, 1},
                        {100, 360, -270, 360}};  // on a bar: outside the picture
  for (const Case& c : cases) {
    click(c.x, c.y, true);
    click(c.x, c.y, false);
    window->frame();
    // Both events were queued before one frame, so exactly two also shows that the previous case's
    // events are gone.
    ASSERT_EQ(input().events().size(), 2u);
    EXPECT_FLOAT_EQ(input().events()[0].position.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(input().events()[0].position.y, c.py) << c.x << "," << c.y;
  }
}

TEST_F(WindowPlatform, AResizedWindowKeepsThePicturesShape) {
  open(720, 1280);
  window->frame();
  EXPECT_EQ(window->renderer().screenWidth(), 720);
  SDL_SetWindowSize(sdlWindow, 1000, 1000);
  // The window system may apply the new size late, so frames run for at least 600 ms, or until the
  // output has it.
  for (int i = 0; i < 60 && window->renderer().device()->outputWidth() != 1000; ++i) {
    SDL_Delay(10);
    window->frame();
  }
  window->frame();
  ASSERT_EQ(window->renderer().device()->outputWidth(), 1000);
  EXPECT_EQ(window->renderer().screenHeight(), 1000);
  // The exact width is 562.5, so the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(window->renderer().screenWidth(), 1000 * 720 / 1280.0, 1) << "still 9:16";
  const eng::PictureBox box = window->renderer().device()->pictureBox();
  EXPECT_NEAR(box.x, (1000 - box.w) / 2, 1) << "centred";
}

TEST_F(WindowPlatform, AMinimisedOrHiddenWindowStandsStillUntilItIsBack) {
  open(720, 1280);
  window->frame();
  // Only the notice is sent and the real window stays up, so the standstill comes from the event
  // alone.
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window->frame();  // the frame that reads the notice
  const auto before = frames();
  // A frame call still returns true while the game stands still; the counter alone tells whether a
  // game frame ran.
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(window->frame());
  EXPECT_EQ(frames(), before) << "no frames while minimised";
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  window->frame();
  window->frame();
  EXPECT_GT(frames(), before);

  SDL_HideWindow(sdlWindow);
  // Here the window is really hidden, and up to 20 calls give SDL's own notice time to arrive.
  for (int i = 0; i < 20 && window->frame(); ++i) {
  }
  const auto hidden = frames();
  window->frame();
  EXPECT_EQ(frames(), hidden) << "no frames while hidden";
  SDL_ShowWindow(sdlWindow);
  // Stops at the first counted frame, leaving the counter at hidden + 1; the three frames of
  // run(3) then make hidden + 4.
  for (int i = 0; i < 20 && frames() == hidden; ++i)
    window->frame();
  EXPECT_GT(frames(), hidden);
  EXPECT_EQ(window->run(3), 0);
  EXPECT_EQ(frames(), hidden + 4) << "run counts the frames it ran";
}

TEST_F(WindowPlatform, TheBackKeyAndClosingTheWindowTakeThePhonesPaths) {
  open(720, 1280);
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    key(k);
    window->frame();
    EXPECT_TRUE(input().backPressed()) << "the keyboard's escape and the device's back key";
    // No key-up is sent, yet a frame without a new key press must clear the flag: a back press
    // lasts one frame.
    window->frame();
    EXPECT_FALSE(input().backPressed());
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before the run, because run(0) has no frame limit and would otherwise not return. The
  // frame that reads the event is still counted, hence before + 1.
  push(quit);
  const auto before = frames();
  EXPECT_EQ(window->run(0), 0) << "closing ends a run without a frame count, cleanly";
  EXPECT_EQ(frames(), before + 1);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
