/*
 * Joins SDL to the engine: open builds the device, input, script, UI, audio and renderer into one
 * Impl and registers the four services, and frame then drives one engine step at a time. SDL
 * events go through SdlEventSource, which feeds the input state and an ApplicationPause; frame
 * reads that pause state to decide whether to step or to wait. Screenshots are requested before a
 * step and checked after it, and run turns those results and the script's into an exit code. Impl
 * owns the parts, so a failed open and a closed window are undone by the same destructor.
 */
#include "engine/platform/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/ColliderLocator.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/SdlRenderDevice.h"
#include "engine/ui/ObjectInspection.h"
#include "engine/ui/UiSystem.h"

namespace eng::platform {
namespace {

// Keys not listed give nullopt and are dropped; typed characters arrive separately as
// SDL_TEXTINPUT. The keypad's Enter counts as Return.
std::optional<Key> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

// What a window or application event says about the application being in front of the player.
std::optional<PlatformNotice> pauseNoticeOf(const SDL_Event& e) {
  switch (e.type) {
    // Both the will and the did event map to the same notice: the second finds its bit already as
    // wanted, so the world hears of the change once.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      return PlatformNotice::EnteredBackground;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return PlatformNotice::EnteredForeground;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
          return PlatformNotice::WindowShown;
        case SDL_WINDOWEVENT_HIDDEN:
          return PlatformNotice::WindowHidden;
        case SDL_WINDOWEVENT_MINIMIZED:
          return PlatformNotice::Minimised;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          return PlatformNotice::Restored;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return PlatformNotice::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return PlatformNotice::FocusLost;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// Window events into the input state: the mouse as pointer kMouse, fingers by their ids,
// positions in picture pixels from the bottom-left (mapped through the picture's box in the
// window). Window and background changes become the world's applicationPaused.
class SdlEventSource final : public InputSource {
 public:
  SdlEventSource(SDL_Window* window, const RenderDevice* device, Engine& engine)
      : window_(window), device_(device), engine_(&engine) {}

  // Hidden, minimised or in the background.
  bool suspended() const { return pause_.suspended(); }

  void poll(Input& input, World& world) override {
    // SDL gives the mouse in window units, while the picture's box is in output pixels, which are
    // more on a high-density display. With a window 720 wide and an output of 1440, sx is 2 and a
    // mouse x of 100 becomes 200 before outputToPicture maps it into the picture. The sizes are
    // read on each poll because the window can be resized.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int ow = device_ ? device_->outputWidth() : ww;
    const int oh = device_ ? device_->outputHeight() : wh;
    const PictureBox box = device_ ? device_->pictureBox() : PictureBox{0, 0, ow, oh};
    const int pw = device_ ? device_->width() : ow;
    const int ph = device_ ? device_->height() : oh;
    const float sx = static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
    const auto mouse = [&](int x, int y) {
      return outputToPicture({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, box, pw, ph);
    };
    // Finger positions are fractions of the window from 0 to 1, so they scale by the output size
    // directly: 0.5 of 1440 is 720.
    const auto finger = [&](float x, float y) {
      return outputToPicture({x * static_cast<float>(ow), y * static_cast<float>(oh)}, box, pw, ph);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (const auto notice = pauseNoticeOf(e)) pause_.note(world, *notice);
      switch (e.type) {
        case SDL_QUIT:
          input.requestQuit();
          // The engine's flag is the one that frame and run stop on.
          engine_->requestQuit();
          break;
        case SDL_MOUSEBUTTONDOWN:
          // SDL also sends touches as mouse events under SDL_TOUCH_MOUSEID. They are skipped here
          // and below, or one touch would act as both a finger and the mouse.
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.press(Input::kMouse, mouse(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.release(Input::kMouse, mouse(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.move(Input::kMouse, mouse(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
          // SDL's finger id has 64 bits; the mask keeps the low 31, so it fits an int and is not
          // negative. Down, motion and up must use the same mask, or a release would not match its
          // press.
          input.press(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                      finger(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERMOTION:
          input.move(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                     finger(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          input.release(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                        finger(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_KEYDOWN:
          // A held key repeats its down event; only the first counts as a press.
          if (!e.key.repeat)
            if (auto k = keyOf(e.key.keysym.sym)) input.keyPress(*k);
          break;
        case SDL_KEYUP:
          if (auto k = keyOf(e.key.keysym.sym)) input.keyRelease(*k);
          break;
        case SDL_TEXTINPUT:
          input.type(e.text.text);
          break;
        default:
          break;
      }
    }
  }

 private:
  SDL_Window* window_;
  const RenderDevice* device_;
  Engine* engine_;
  ApplicationPause pause_;
};

}  // namespace

struct GameWindow::Impl {
  Engine* engine = nullptr;
  WindowOptions options;
  SDL_Window* window = nullptr;
  bool videoStarted = false;
  std::unique_ptr<InputService> input;
  std::unique_ptr<ScriptedInput> script;
  std::unique_ptr<SdlEventSource> events;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<RenderSystem> render;
  std::uint64_t lastTick = 0;
  bool screenshotFailed = false;

  // Services leave the engine in the reverse of the order they joined, and the screen pass goes
  // while ui still exists. The resets are written out because members would otherwise be destroyed
  // only after this body, with the renderer outliving the SDL window it draws to. The video
  // subsystem stops last, and only if open started it, since SDL counts its starts and stops.
  ~Impl() {
    if (engine) {
      if (render) {
        render->removeScreenPass(*ui);
        engine->removeService(*render);
      }
      if (audio) engine->removeService(*audio);
      if (ui) engine->removeService(*ui);
      if (input) engine->removeService(*input);
    }
    render.reset();
    audio.reset();
    ui.reset();
    events.reset();
    script.reset();
    input.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowOptions& options,
                                             std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  World& world = engine.world();
  // Declared after impl, so an early return destroys the device before Impl destroys its window.
  std::unique_ptr<RenderDevice> device;
  if (options.headless) {
    device = RenderDevice::createOffscreen(options.width, options.height);
    if (!device) {
      error = "cannot create the offscreen surface";
      return nullptr;
    }
  } else {
    std::string why;
    // The probe starts and stops video itself and can give a fuller reason than SDL_GetError
    // alone; the start that lasts is the one below.
    if (!probeDisplay(why)) {
      error = "no display: " + why + " (run with --headless)";
      return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError() + " (run with --headless)";
      return nullptr;
    }
    impl->videoStarted = true;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
      error = std::string("cannot open the window: ") + SDL_GetError();
      return nullptr;
    }
    device = detail::createWindowDevice(impl->window, options.vsync, why);
    if (!device) {
      error = "cannot create a renderer: " + why;
      return nullptr;
    }
    SDL_StartTextInput();
  }
  device->fitPictureShapes(options.widestShape, options.tallestShape);

  impl->engine = &engine;
  impl->input = std::make_unique<InputService>(world);
  impl->script = std::make_unique<ScriptedInput>();
  if (!options.scriptPath.empty() && !impl->script->loadFile(options.scriptPath, error))
    return nullptr;
  impl->ui = std::make_unique<ui::UiSystem>(world);
  if (impl->window) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &ddpi, nullptr, nullptr) == 0)
      impl->ui->setScreenDpi(ddpi);
  }
  // UI objects first, then world objects touched through their colliders.
  impl->script->setLocator([ui = impl->ui.get()](World& w, std::string_view name) {
    if (auto p = ui->locate(name)) return p;
    return locateCollider(w, name);
  });
  impl->script->setInspector(
      [](World& w, std::string_view name) { return ui::inspectObject(w, name); });

  std::unique_ptr<AudioBackend> backend;
  if (!options.headless && options.audio) {
    std::string why;
    AudioConfig cfg;
    // The device is opened with enough voices for effects and music together; failure leaves
    // backend null, and the game goes on without sound.
    backend = SdlMixerBackend::open(cfg.effectVoices + cfg.musicVoices, why);
    if (!backend) log::warning("no audio device ({}); sound is off", why);
  }
  // Taken before the silent back end fills in, since afterwards backend is never null.
  const bool audible = backend != nullptr;
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  impl->audio = std::make_unique<AudioSystem>(world, std::move(backend));
  // Only a back end that is heard needs samples; they are made off the frame.
  if (audible) impl->audio->library().synthesizeInBackground();

  impl->render = std::make_unique<RenderSystem>(world, std::move(device));
  // Headless only screenshots are looked at; the game still runs every frame in full.
  impl->render->setDrawEveryFrame(!options.headless);
  if (!impl->render->fonts().available())
    log::error("no font for text: install fonts-nanum (NanumGothic.ttf)");
  impl->render->addScreenPass(*impl->ui);
  impl->script->setScreenshotter(
      [render = impl->render.get()](const std::string& path) { render->requestScreenshot(path); });

  if (impl->window)
    impl->events = std::make_unique<SdlEventSource>(impl->window, impl->render->device(), engine);
  if (impl->events) impl->input->addSource(*impl->events);
  impl->input->addSource(*impl->script);
  engine.addService(*impl->input);
  engine.addService(*impl->ui);
  engine.addService(*impl->audio);
  engine.addService(*impl->render);
  impl->lastTick = SDL_GetPerformanceCounter();
  log::info("{} {}x{} ({} audio)", options.headless ? "offscreen surface" : "window",
            impl->render->screenWidth(), impl->render->screenHeight(),
            impl->audio->backend().name());
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

bool GameWindow::headless() const {
  return impl_->options.headless;
}
RenderSystem& GameWindow::renderer() {
  return *impl_->render;
}
AudioSystem& GameWindow::audio() {
  return *impl_->audio;
}
InputService& GameWindow::input() {
  return *impl_->input;
}
ui::UiSystem& GameWindow::ui() {
  return *impl_->ui;
}
ScriptedInput& GameWindow::script() {
  return *impl_->script;
}

bool GameWindow::frame() {
  Engine& e = *impl_->engine;
  if (e.quitRequested()) return false;
  if (impl_->events && impl_->events->suspended()) {
    // Off screen the game stands still, as a phone's does: no frames and no sound until the
    // window is back; the time away does not count as a frame's time.
    impl_->audio->setSuspended(true);
    // Waits up to 100 ms so the loop does not spin. The null argument leaves the event in the
    // queue for poll, which must be called here because no engine step runs; without it the news
    // that the window is back would never be read.
    SDL_WaitEventTimeout(nullptr, 100);
    impl_->events->poll(impl_->input->state(), e.world());
    if (!impl_->events->suspended()) {
      impl_->audio->setSuspended(false);
      e.restartFrameClock();
      impl_->lastTick = SDL_GetPerformanceCounter();
    }
    return !e.quitRequested();
  }
  // The number this step's frame will have: with frameCount at 59 and screenshotFrame 60, the
  // request goes in before the step that makes frame 60.
  const std::int64_t next = static_cast<std::int64_t>(e.world().time().frameCount) + 1;
  if (!impl_->options.screenshotPath.empty() && impl_->options.screenshotFrame == next)
    impl_->render->requestScreenshot(impl_->options.screenshotPath);
  e.step();
  if (!impl_->options.screenshotPath.empty() && impl_->options.screenshotFrame == next &&
      !impl_->render->screenshotWritten(impl_->options.screenshotPath))
    impl_->screenshotFailed = true;
  // After the step, tells the script whether the picture it asked for was written; an empty path
  // means it asked for none.
  if (const std::string& shot = impl_->script->requestedScreenshot(); !shot.empty())
    impl_->script->screenshotWritten(impl_->render->screenshotWritten(shot));
  if (!impl_->options.headless) {
    // Frame pacing on top of vsync (which may be absent or off).
    const int rate = std::max(1, e.world().time().targetFrameRate);
    // At a target rate of 60 a frame lasts 16.67 ms; if 10 ms are spent, the delay is 6.67, cut to
    // 6 whole milliseconds. A frame already over its time gets no delay. lastTick is taken after
    // the delay, so the next measurement covers everything from the end of this frame's pacing.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / rate;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - impl_->lastTick) / freq;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    impl_->lastTick = SDL_GetPerformanceCounter();
  }
  return !e.quitRequested();
}

int GameWindow::run(std::int64_t frames) {
  const auto frameCount = [this] {
    return static_cast<std::int64_t>(impl_->engine->world().time().frameCount);
  };
  // Frames are counted from where the world already stands: at frame 30, run(120) stops at 150,
  // and 150 becomes the screenshot's frame if none was set.
  const std::int64_t last = frameCount() + frames;
  if (frames > 0 && impl_->options.screenshotFrame < 0 && !impl_->options.screenshotPath.empty())
    impl_->options.screenshotFrame = last;
  // Counted in frames run: a suspended window runs none.
  while (frames <= 0 || frameCount() < last)
    if (!frame()) break;
  // Comes before failed() is read, because a script not played to its end counts as a failure.
  if (!impl_->options.scriptPath.empty()) impl_->script->endRun();
  if (impl_->screenshotFailed) {
    log::error("the screenshot {} was not written", impl_->options.screenshotPath);
    return 1;
  }
  if (impl_->script->failed() > 0) return 1;
  if (!impl_->options.screenshotPath.empty() && impl_->options.screenshotFrame > 0 &&
      static_cast<std::int64_t>(impl_->engine->world().time().frameCount) >=
          impl_->options.screenshotFrame)
    log::info("screenshot written to {}", impl_->options.screenshotPath);
  return 0;
}

}  // namespace eng::platform
