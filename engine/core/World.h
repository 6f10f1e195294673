#pragma once
// The world: owns every object of the running scene (and those kept across scene loads),
// schedules hooks, sequences and delayed calls, and loads scenes. Main thread only.
// The order of one frame is fixed by Engine::step (see Engine.h); World provides its phases.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Device.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScales.h"
#include "engine/util/DateTime.h"

namespace eng {

class PrefStore;
class PhysicsWorld;
namespace http {
class HttpClient;
}

// What one kind of search of the world last found, shared by everyone who makes that search:
// the component while it lives, or the frame of a miss.
struct LookupMemo {
  Handle<Component> owner;
  bool missed = false;
  std::uint64_t missFrame = 0;
};

class World {
 public:
  explicit World(const Clock& clock, std::uint64_t seed = 0);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Objects ----------------------------------------------------------------------------
  // A new active object at the root (or under `parent`). Hooks of components added to it run
  // as they are added, unless a scene or template is being built.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Marks for destruction at this frame's flush point, or after `delay` scaled seconds.
  void destroy(GameObject& object, float delay = 0);
  // Removes one component at the flush point.
  void destroy(Component& component);
  // Keeps a root object (moved to the root if needed) across scene loads.
  void keepAcrossScenes(GameObject& object);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // First object active in the hierarchy with that name ("a/b" paths from a root).
  GameObject* find(std::string_view path) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <typename T>
  T* findComponent(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Grows whenever objects or components come or go, move in the tree or change activity:
  // what findComponents found stays right while it is unchanged (enabled flags aside).
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Numbers the effects' own random streams in the order they are asked for: the same game
  // gets the same streams whatever else the process holds (a window's ad overlay, other
  // worlds), where a slot index would shift with every object made before.
  std::uint64_t nextEffectStream() { return ++effectStreams_; }
  template <typename T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
      auto part = r->getComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  // --- Templates and clones ---------------------------------------------------------------
  TemplateRegistry& templates() { return templates_; }
  // nullptr (and one warning) when no template has that name.
  GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr,
                          std::optional<Vec3> worldPosition = std::nullopt);
  // Copies the tree with the current settings of its cloneable components. Handles held by the
  // copied components still name what the originals named.
  GameObject& clone(const GameObject& source, GameObject* parent = nullptr);
  // Builds several objects as one unit: their onCreate/onEnable run when the outermost build
  // ends, after the whole tree exists.
  void beginBuild() { ++buildDepth_; }
  void endBuild();

  // --- Scenes -----------------------------------------------------------------------------
  SceneRegistry& scenes() { return scenes_; }
  // Deferred to the end of the current frame; replaces every object not kept across scenes.
  bool loadScene(int index);
  bool loadScene(std::string_view name);
  // Progress reaches 0.9 one frame later; the scene loads at the end of the frame after that
  // (once allowSceneActivation is true). nullptr for an unknown scene.
  std::shared_ptr<AsyncOperation> loadSceneAsync(int index);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  int sceneIndex() const { return sceneIndex_; }
  const std::string& sceneName() const { return sceneName_; }
  // Raised with the build index after the new scene's onCreate/onEnable, before its onStart.
  Event<int> sceneLoaded;

  // --- Application ------------------------------------------------------------------------
  // Raised with true when the application stops being in front of the player (sent to the
  // background, window hidden, minimised or without focus) and with false when it is back;
  // only on changes. The platform layer raises it in the input phase.
  Event<bool> applicationPaused;

  // --- Services ---------------------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  const Clock& clock() const { return *clock_; }
  // The local date and time now, from the world's clock (fake in headless runs).
  DateTime now() const { return DateTime::fromUnixLocal(clock_->wallUnixSeconds()); }
  // The preference store; nullptr until the application sets one.
  PrefStore* prefs() const { return prefs_; }
  void setPrefs(PrefStore* prefs) { prefs_ = prefs; }
  // The 2D physics of this world; nullptr until a PhysicsWorld is made for it.
  PhysicsWorld* physics() const { return physics_; }
  void setPhysics(PhysicsWorld* physics) { physics_ = physics; }
  // The HTTP client (a frame service of the engine); nullptr until the application sets one.
  http::HttpClient* http() const { return http_; }
  void setHttp(http::HttpClient* client) { http_ = client; }
  // The base time scale (pause 0, resume 1); scoped requests of timeScales() may lower it.
  void setTimeScale(float scale) { timeScales_.setBase(scale); }
  TimeScales& timeScales() { return timeScales_; }
  Device& device() { return device_; }
  const Device& device() const { return device_; }
  // Platform services (renderer, audio, input, UI events) that components reach by type.
  // Non-owning; the owner clears its slot (nullptr) before it goes away.
  template <typename T>
  void setService(T* service) {
    if (service)
      services_[typeid(T)] = service;
    else
      services_.erase(typeid(T));
  }
  template <typename T>
  T* service() const {
    const auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // The shared record of the search keyed by `Key`, so code in many objects that looks for the
  // same neighbour walks the world once between them. Forgotten when a scene loads.
  template <typename Key>
  LookupMemo& lookupMemo() const {
    return lookupMemos_[typeid(Key)];
  }

  // --- Frame phases (called by Engine::step in this order) -----------------------------------
  void runStartsAndUpdates();
  void runDelayedCalls();
  void runSequences();
  void runLateUpdates();
  void runEndOfFrame();
  void flush();
  // Application quit: onQuit everywhere, then everything is torn down.
  void quit();

  std::size_t objectCount() const;
  std::size_t sequenceCount() const;

  // --- Used by components and sequences ---------------------------------------------------
  void noteWait(SequenceEntry& e);
  SequenceHandle startSequence(Component& owner, Sequence s);
  void stopSequence(SequenceEntry& e);
  void stopSequencesOf(Component& owner);
  void addInvoke(Component& owner, std::string name, float delay, float rate,
                 std::function<void()> fn);
  void cancelInvoke(const Component& owner, std::string_view name);
  bool isInvoking(const Component& owner, std::string_view name) const;

 private:
  friend class GameObject;
  friend class Component;
  struct Invocation {
    Handle<Component> owner;
    std::string name;
    double remaining;
    double rate;  // <= 0: once
    std::function<void()> fn;
    std::uint64_t frame;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Handle<GameObject> object;
    double remaining;
  };

  void attachRoot(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> detach(GameObject& o);
  void componentAdded(Component& c);
  void refreshActivity(GameObject& o);
  void wake(Component& c);
  void sleep(Component& c);
  void markDestroyed(GameObject& o);
  void teardown(GameObject& o);
  void runDestroyHooks(GameObject& o);
  void processDestroys();
  void doLoadScene(const SceneDef& def);
  void compactSequences();
  bool resume(SequenceEntry& e);
  void finishEntry(SequenceEntry& e);
  GameObject& cloneTree(const GameObject& src, GameObject* parent);
  std::unique_ptr<GameObject> makeObject(std::string name);

  const Clock* clock_;
  Time time_;
  TimeScales timeScales_{time_};
  Random random_;
  PrefStore* prefs_ = nullptr;
  http::HttpClient* http_ = nullptr;
  Device device_;
  PhysicsWorld* physics_ = nullptr;
  SceneRegistry scenes_;
  TemplateRegistry templates_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::uint64_t structureVersion_ = 0;
  std::uint64_t effectStreams_ = 0;
  int buildDepth_ = 0;
  std::vector<Handle<Component>> buildQueue_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Component*> updateList_;
  bool updateListDirty_ = false;
  std::vector<std::unique_ptr<SequenceEntry>> sequences_;
  std::vector<SequenceHandle> endOfFrameWaits_;
  std::vector<Invocation> invocations_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<GameObject>> pendingDestroy_;
  std::vector<Handle<Component>> pendingComponentDestroy_;

  const SceneDef* pendingScene_ = nullptr;
  std::shared_ptr<AsyncOperation> pendingOp_;
  bool pendingOpAdvanced_ = false;
  int sceneIndex_ = -1;
  std::string sceneName_;
  bool quitting_ = false;
  std::unordered_map<std::type_index, void*> services_;
  mutable std::unordered_map<std::type_index, LookupMemo> lookupMemos_;
};

}  // namespace eng
