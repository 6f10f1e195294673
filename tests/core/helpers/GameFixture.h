/*
 * Surrounds a real core::GameManager with a small scene and lets tests see what it calls. SetUp()
 * registers the builder; start() loads the scene, which runs build(), and steps one frame. A test
 * then drives the manager and reads the fakes' records through the accessors. The preferences and
 * the configure and addDisplay hooks last across starts within a test, while another start()
 * builds new objects with empty records, so references taken from an accessor belong to one
 * start().
 */
#pragma once
// A scene "Main" for game-flow tests: the managers plus stand-ins for the display, the tower,
// its floors, the music, the quest counters, a camera and the tracking pre-prompt, each
// recording calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/helpers/FakeDisplay.h"
#include "core/interfaces/FloorInterface.h"
#include "core/interfaces/MusicPlayer.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/SceneCamera.h"
#include "core/interfaces/TowerInterface.h"
#include "core/interfaces/TrackingPrompt.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace testutil {

// Aborts when there is no manager, so callers can use the reference unchecked; FakeTower reads the
// current floor this way.
inline core::GameManager& gameManager() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) std::abort();
  return *gm;
}

class FakeFloor : public core::FloorInterface {
 public:
  bool top = false;
  // Begins true so that a test can see the walls being turned off when the floor is entered.
  bool wallsEnabled = true;
  int backgrounds = 0;
  void SetBackground() override { ++backgrounds; }
  void SetWallCollidersEnabled(bool enabled) override { wallsEnabled = enabled; }
  bool IsTopFloor() const override { return top; }
};

// Six floor objects, the last the top floor; SetNextFloor hands out the ring in turn and
// the top floor when floorCount reaches it, then none past it.
class FakeTower : public core::TowerInterface {
 public:
  // Filled by build() in ring order with the top floor last. The pointers do not own the floors,
  // which are components of scene objects.
  std::vector<FakeFloor*> floors;
  int advances = 0;
  std::size_t FloorObjectCount() const override { return floors.size(); }
  core::FloorInterface* FloorObject(std::size_t i) const override {
    // An index past the end gives null.
    return i < floors.size() ? floors[i] : nullptr;
  }
  core::FloorInterface* SetNextFloor() override {
    // Raised before use, so the first advance gives floor object 1, as a run enters at object 0;
    // the fifth comes back to 0.
    ++advances;
    // Taken as the floor being climbed to, so the manager has to raise floorCount before it asks
    // for the floor object.
    const int floor = gameManager().floorCount;
    if (floor > core::GameManager::kTopFloor) return nullptr;
    if (floor == core::GameManager::kTopFloor) return floors.back();
    // Leaving the last object out of the modulus keeps the top floor out of the ring: with six
    // objects it is modulo 5. This needs at least two floors.
    return floors[static_cast<std::size_t>(advances) % (floors.size() - 1)];
  }
  // This call and the next change only visuals, so the fake keeps no record of them.
  void SetFloorBottomSpriteLayer(bool, float) override {}
  void ShowWhiteBlind() override {}
};

class FakeMusic : public eng::Component, public core::MusicPlayer {
 public:
  std::vector<std::string> played;
  void PlayBGM(std::string_view clip) override { played.emplace_back(clip); }
};

class FakeQuests : public eng::Component, public core::QuestCounters {
 public:
  std::map<core::QUEST_LIST, int> counts;
  // The map starts an unseen deed at 0, so a test that reads an uncounted deed also gets 0.
  void AddCount(core::QUEST_LIST deed, int amount) override { counts[deed] += amount; }
};

class FakeCamera : public eng::Component, public core::SceneCamera {
 public:
  // The value a test sees when the manager leaves the camera alone.
  float size = 5;
  void SetOrthographicSize(float s) override { size = s; }
};

class FakePrompt : public core::TrackingPrompt {
 public:
  std::vector<int> asked;
  bool OnActivePopup(int index) override {
    asked.push_back(index);
    return false;
  }
};

// The scene's objects, reachable after the build.
struct MainSceneParts {
  // Held as handles because a new start() replaces the objects; build() then assigns them afresh.
  eng::Handle<core::GameManager> gm;
  eng::Handle<FakeDisplay> display;  // none when the test brings its own display
  eng::Handle<FakeTower> tower;
  eng::Handle<FakeMusic> music;
  eng::Handle<FakeQuests> quests;
  eng::Handle<FakeCamera> camera, uiCamera;
  eng::Handle<FakePrompt> prompt;
  eng::Handle<eng::GameObject> cameraController, aiController, mainHero, fallHero;
};

class GameFixture : public ::testing::Test {
 protected:
  static constexpr int kMain = 1;

  eng::testing::TestEngine engine{7};
  MainSceneParts parts;
  // Runs on the GameManager before the scene starts (scene values).
  std::function<void(core::GameManager&)> configure;
  // Builds the scene's display in place of the recording one.
  std::function<void(eng::World&)> addDisplay;

  void SetUp() override {
    // Registers the builder without running it, which gives the test room to set hooks,
    // preferences and device values before start().
    engine.addScene(kMain, "Main", [this](eng::World& w) { build(w); });
  }

  // Loads "Main" and runs its first frame (every onStart).
  void start() {
    engine.loadSceneNow(kMain);
    engine.step();
  }

  core::GameManager& gm() { return live(parts.gm); }
  // Needs a scene built without addDisplay, since build() sets parts.display just in that case.
  FakeDisplay& display() { return live(parts.display); }
  FakeTower& tower() { return live(parts.tower); }
  FakeMusic& music() { return live(parts.music); }
  FakeQuests& quests() { return live(parts.quests); }
  FakeCamera& camera() { return live(parts.camera); }
  FakeCamera& uiCamera() { return live(parts.uiCamera); }
  FakePrompt& prompt() { return live(parts.prompt); }
  eng::GameObject& cameraObject() { return live(parts.cameraController); }
  eng::GameObject& aiObject() { return live(parts.aiController); }
  eng::GameObject& mainHero() { return live(parts.mainHero); }
  eng::GameObject& fallHero() { return live(parts.fallHero); }
  // Throws std::out_of_range for an index past the last floor.
  FakeFloor& floor(std::size_t i) { return *tower().floors.at(i); }
  eng::MemoryPrefStore& prefs() { return engine.prefs(); }
  core::Prefs keys() { return core::Prefs(engine.prefs()); }

 private:
  // Creates the manager first and fills its fields as the neighbours are made, so the references
  // are in place before the first frame.
  void build(eng::World& w) {
    auto& gm = w.createObject("GameManager").addComponent<core::GameManager>();
    gm.maxTowerCount = 5;
    parts.gm = &gm;
    if (addDisplay)
      addDisplay(w);
    else
      parts.display = &w.createObject("Display").addComponent<FakeDisplay>();

    auto& towerObject = w.createObject("Tower");
    auto& tower = towerObject.addComponent<FakeTower>();
    for (int i = 0; i < 6; ++i) {
      auto& f = w.createObject("Floor" + std::to_string(i), &towerObject).addComponent<FakeFloor>();
      // Floor5 is the top floor, in line with SetNextFloor() returning floors.back() for it.
      f.top = i == 5;
      tower.floors.push_back(&f);
    }
    gm.currentTower = &tower;
    parts.tower = &tower;

    parts.music = &w.createObject("SoundManager").addComponent<FakeMusic>();
    parts.quests = &w.createObject("QuestManager").addComponent<FakeQuests>();
    auto& cameraObject = w.createObject("CameraController");
    parts.camera = &cameraObject.addComponent<FakeCamera>();
    gm.cameraController = parts.camera.get();
    parts.cameraController = &cameraObject;
    auto& uiCameraObject = w.createObject("UICamera");
    // The tag exempts this camera from resizing, so a test can compare it with the untagged one.
    uiCameraObject.setTag("UI");
    parts.uiCamera = &uiCameraObject.addComponent<FakeCamera>();
    auto& aiObject = w.createObject("AIController");
    // Off at first so that a test can see the PvP start switch it on. A plain Component is enough,
    // because the tests look at the object's active state.
    aiObject.setActive(false);
    gm.aiController = &aiObject.addComponent<eng::Component>();
    parts.aiController = &aiObject;
    auto& mainHero = w.createObject("MainHero");
    auto& fallHero = w.createObject("FallHero");
    // MainHero is left as created and FallHero is switched off, so a test can watch the manager
    // hide the one and later show both.
    fallHero.setActive(false);
    gm.obj_MainHero = &mainHero;
    gm.obj_FallHero = &fallHero;
    parts.mainHero = &mainHero;
    parts.fallHero = &fallHero;
    auto& prompt = w.createObject("IDFA_1").addComponent<FakePrompt>();
    gm.IDFA_1 = &prompt;
    parts.prompt = &prompt;
    // Comes last so that a test can override values set above, such as maxTowerCount.
    if (configure) configure(gm);
  }
};

}  // namespace testutil
