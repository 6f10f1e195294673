/*
 * Runs the life of a scene: builds object trees, calls component hooks, advances timers and
 * coroutines, and tears everything down. Hooks may change the world while it is being walked, so
 * removals are queued or marked and carried out later, mostly in flush(), and the loops use
 * indices, moved-out queues or handles that are checked again before use. Activity changes pass
 * through refreshActivity(), which calls wake() and sleep(); wake() queues a component for its
 * start, and starting puts it on the update list. Raw pointers in that list are nulled before
 * their component is freed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <set>
#include <typeinfo>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Tolerance in seconds: a timer left just short of its target by rounding in the summed frame
// times fires now and not a frame later.
constexpr double kTimeEpsilon = 1e-6;
}

World::World(const Clock& clock, std::uint64_t seed) : clock_(&clock), random_(seed) {}

// Covers a world that never had quit() called: objects still get onDisable and onDestroy, but no
// onQuit. Setting quitting_ first stops wake() and startSequence() from bringing anything to life
// meanwhile.
World::~World() {
  if (!quitting_) {
    quitting_ = true;
    while (!roots_.empty())
      teardown(*roots_.back());
  }
}

// --- Objects ------------------------------------------------------------------------------

std::unique_ptr<GameObject> World::makeObject(std::string name) {
  return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  ++structureVersion_;
  auto obj = makeObject(std::move(name));
  // Taken before obj is moved into its owner's list; the object itself stays at the same address.
  GameObject& ref = *obj;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  // Written directly and not through refreshActivity(), as the new object has no components whose
  // hooks would have to run.
  ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy_);
  return ref;
}

void World::attachRoot(std::unique_ptr<GameObject> o) {
  ++structureVersion_;
  roots_.push_back(std::move(o));
}

// Takes the object out of its parent's or the root list and hands over ownership, so dropping the
// result frees the whole subtree. The search starts at the back, where teardown of the last root
// finds its object at once. Returns null if the object is not in the list.
std::unique_ptr<GameObject> World::detach(GameObject& o) {
  ++structureVersion_;
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->get() == &o) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      // A reverse iterator's base() points one past its element, so the step by one makes erase()
      // hit the slot just emptied.
      list.erase(std::next(it).base());
      o.parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void World::destroy(GameObject& object, float delay) {
  if (delay > 0) {
    // The delay is counted down in scaled time by runDelayedCalls(), so it stands still while the
    // time scale is 0.
    delayedDestroys_.push_back({&object, delay});
    return;
  }
  markDestroyed(object);
}

// Queues only the top object but flags its whole subtree, because teardown() takes the children
// along. A later destroy of a flagged child then does nothing.
void World::markDestroyed(GameObject& o) {
  if (o.destroyMarked_) return;
  ++structureVersion_;
  pendingDestroy_.emplace_back(&o);
  auto mark = [](auto& self, GameObject& x) -> void {
    x.destroyMarked_ = true;
    for (auto& ch : x.children_)
      self(self, *ch);
  };
  mark(mark, o);
}

void World::destroy(Component& component) {
  if (component.destroyMarked_) return;
  ++structureVersion_;
  component.destroyMarked_ = true;
  pendingComponentDestroy_.emplace_back(&component);
}

void World::keepAcrossScenes(GameObject& object) {
  // Only roots are checked for persistent_ when a scene loads, so the object has to be one.
  if (object.parent_) object.setParent(nullptr, true);
  object.persistent_ = true;
}

// For "a/b/c" each active root named "a" is asked for "b/c" until one yields an active object. A
// plain name is searched depth first, parents before children, and an inactive object hides its
// whole subtree.
GameObject* World::find(std::string_view path) const {
  const auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& r : roots_)
      if (r->activeInHierarchy_ && r->name_ == rootName)
        if (GameObject* o = r->find(path.substr(slash + 1)); o && o->activeInHierarchy_) return o;
    return nullptr;
  }
  auto search = [&](auto& self, GameObject& o) -> GameObject* {
    if (!o.activeInHierarchy_) return nullptr;
    if (o.name_ == path) return &o;
    for (auto& ch : o.children_)
      if (GameObject* f = self(self, *ch)) return f;
    return nullptr;
  };
  for (const auto& r : roots_)
    if (GameObject* f = search(search, *r)) return f;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto search = [&](auto& self, GameObject& o) -> void {
    if (!o.activeInHierarchy_) return;
    if (o.tag_ == tag) out.push_back(&o);
    for (auto& ch : o.children_)
      self(self, *ch);
  };
  for (const auto& r : roots_)
    search(search, *r);
  return out;
}

// Gives the first match in depth-first order, but collects all matches to get it.
GameObject* World::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::size_t World::objectCount() const {
  auto count = [](auto& self, const GameObject& o) -> std::size_t {
    std::size_t n = 1;
    for (const auto& ch : o.children_)
      n += self(self, *ch);
    return n;
  };
  std::size_t n = 0;
  for (const auto& r : roots_)
    n += count(count, *r);
  return n;
}

std::size_t World::sequenceCount() const {
  // Finished entries stay in the list until compactSequences() runs, so they are left out of the
  // count here.
  return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                [](const auto& e) { return !e->finished; }));
}

// --- Lifecycle ----------------------------------------------------------------------------

void World::componentAdded(Component& c) {
  ++structureVersion_;
  // During a build the component is only queued. The pendingBuild_ flag also makes wake() ignore
  // it if its object is switched on before the build ends.
  if (buildDepth_ > 0) {
    c.pendingBuild_ = true;
    buildQueue_.emplace_back(&c);
    return;
  }
  wake(c);
}

// Inner builds only lower the depth; the outermost one wakes the queued components in the order
// they were added. An unmatched call is ignored.
void World::endBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  // Moved out because a hook may start a build of its own, which fills buildQueue_ again and
  // drains it in a nested call.
  auto queue = std::move(buildQueue_);
  buildQueue_.clear();
  for (const auto& h : queue) {
    if (Component* c = h.get()) {
      c->pendingBuild_ = false;
      wake(*c);
    }
  }
}

// Brings a component as far as its state allows and can be called repeatedly: onCreate runs once,
// onEnable once after each sleep(). A disabled component on an active object still gets onCreate.
void World::wake(Component& c) {
  if (c.pendingBuild_ || c.destroyMarked_ || quitting_) return;
  GameObject& o = *c.object_;
  if (!o.activeInHierarchy_) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
    // onCreate may have switched the object off or destroyed the component, and then onEnable must
    // not follow.
    if (!o.activeInHierarchy_ || c.destroyMarked_) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    // Set before the hook runs, so a wake() made from inside onEnable does not call it a second
    // time.
    c.enableCalled_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
    c.onEnable();
  }
}

// Stops the sequences before onDisable runs. started_ is kept, so onStart does not run again after
// the next wake().
void World::sleep(Component& c) {
  stopSequencesOf(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
}

// Works in two passes: first the flags of the whole subtree are updated, then the hooks run, so a
// hook sees the tree in its final state.
void World::refreshActivity(GameObject& root) {
  ++structureVersion_;
  std::vector<Handle<GameObject>> turnedOn, turnedOff;
  auto recurse = [&](auto& self, GameObject& o, bool parentActive) -> void {
    const bool now = o.activeSelf_ && parentActive;
    // An object below the root whose state stays the same ends the walk there, since its children
    // depend on their ancestors only through that state.
    if (now == o.activeInHierarchy_ && &o != &root) return;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      (now ? turnedOn : turnedOff).emplace_back(&o);
    }
    for (auto& ch : o.children_)
      self(self, *ch, now);
  };
  recurse(recurse, root, !root.parent_ || root.parent_->activeInHierarchy_);

  auto forEachComponent = [](GameObject& o, auto&& fn) {
    // Uses an index and reads the size each time, because a hook may add components and make the
    // vector reallocate.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
      fn(*o.components_[i]);
  };
  // Activity is tested again before each hook, as an earlier hook may have switched the object
  // back; that nested refresh has then called the hooks itself.
  for (const auto& h : turnedOff)
    if (GameObject* o = h.get(); o && !o->activeInHierarchy_)
      forEachComponent(*o, [&](Component& c) {
        if (!o->activeInHierarchy_) sleep(c);
      });
  for (const auto& h : turnedOn)
    if (GameObject* o = h.get(); o && o->activeInHierarchy_)
      forEachComponent(*o, [&](Component& c) {
        if (o->activeInHierarchy_) wake(c);
      });
}

void World::runStartsAndUpdates() {
  // Components that are enabled by an onStart in this loop land in the fresh queue and start in
  // the next call.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (const auto& h : queue) {
    Component* c = h.get();
    if (!c || c->started_) continue;
    c->startQueued_ = false;
    if (c->destroyMarked_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
    c->started_ = true;
    // Remembers the slot so destruction can null it without a search. The component joins the list
    // before the update loop, so it gets onStart and its first onUpdate in the same call.
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
    c->onStart();
  }
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    // A null slot is a component destroyed since the last flush(), which closes the gaps and keeps
    // the order of starting.
    if (c && !c->noUpdate_ && c->enabled_ && !c->destroyMarked_ && c->object_->activeInHierarchy_)
      c->onUpdate();
  }
}

void World::runLateUpdates() {
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c && !c->noLateUpdate_ && c->enabled_ && !c->destroyMarked_ &&
        c->object_->activeInHierarchy_)
      c->onLateUpdate();
  }
}

// --- Delayed calls --------------------------------------------------------------------------

void World::addInvoke(Component& owner, std::string name, float delay, float rate,
                      std::function<void()> fn) {
  // The frame number keeps runDelayedCalls() from counting the call down in the frame that added
  // it, so a delay of 0 runs in the next frame.
  invocations_.push_back({&owner, std::move(name), delay, rate, std::move(fn), time_.frameCount});
}

// An empty name cancels everything the owner has pending. Entries are only marked, because this
// may be called from a delayed call while runDelayedCalls() is walking the list.
void World::cancelInvoke(const Component& owner, std::string_view name) {
  const Handle<Component> h(&owner);
  for (auto& inv : invocations_)
    if (inv.owner == h && (name.empty() || inv.name == name)) inv.cancelled = true;
}

bool World::isInvoking(const Component& owner, std::string_view name) const {
  const Handle<Component> h(&owner);
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return !inv.cancelled && inv.owner == h && (name.empty() || inv.name == name);
  });
}

void World::runDelayedCalls() {
  const double dt = time_.deltaTime;
  for (std::size_t i = 0; i < invocations_.size(); ++i) {
    if (invocations_[i].cancelled || invocations_[i].frame == time_.frameCount) continue;
    if (!invocations_[i].owner.alive()) {
      invocations_[i].cancelled = true;
      continue;
    }
    invocations_[i].remaining -= dt;
    if (invocations_[i].remaining > kTimeEpsilon) continue;
    std::function<void()> fn;
    if (invocations_[i].rate > 0) {
      // Copied, not referenced: the call may add entries, and a reallocation would move the
      // function while it runs.
      fn = invocations_[i].fn;
      // Adds the rate to what is left so that lateness does not build up. With 0.02 remaining, a
      // frame of 0.05 and a rate of 0.1, it fires at -0.03 and waits 0.07 more. An entry fires at
      // most once per frame.
      invocations_[i].remaining += invocations_[i].rate;
    } else {
      fn = std::move(invocations_[i].fn);
      // Marked before the call, so isInvoking() no longer reports it from inside and the function
      // can add itself again under the same name.
      invocations_[i].cancelled = true;
    }
    fn();  // may add or cancel invocations: index-based access only
  }
  std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });

  // Expired objects are only marked here; they go in the next flush(), after the remaining phases
  // of the frame.
  for (auto& d : delayedDestroys_) {
    d.remaining -= dt;
    if (d.remaining <= kTimeEpsilon)
      if (GameObject* o = d.object.get()) markDestroyed(*o);
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) {
    return d.remaining <= kTimeEpsilon || !d.object.alive();
  });
}

// --- Sequences ------------------------------------------------------------------------------

SequenceHandle World::startSequence(Component& owner, Sequence s) {
  if (!s.valid()) return {};
  if (!owner.object_->activeInHierarchy_ || owner.destroyMarked_ || quitting_) {
    log::warning("sequence not started: \"{}\" is inactive", owner.object_->name_);
    return {};
  }
  auto entry = std::make_unique<SequenceEntry>();
  SequenceEntry* e = entry.get();
  e->owner = &owner;
  e->world = this;
  // From here the entry owns the coroutine, and finishEntry() destroys it.
  e->root = s.release();
  e->current = e->root;
  e->root.promise().entry = e;
  e->wait.frame = time_.frameCount;
  sequences_.push_back(std::move(entry));
  owner.sequences_.push_back(e);
  SequenceHandle handle(e);
  // The body runs to its first wait before this function returns, so the sequence may already have
  // finished when the caller gets its handle.
  resume(*e);
  return handle;
}

bool World::resume(SequenceEntry& e) {
  // While running is set, stopSequence() only notes the request, since a coroutine cannot be
  // destroyed while it executes. The request is honoured below, once the body has suspended.
  e.running = true;
  e.wait.kind = WaitKind::Ready;
  e.current.resume();
  e.running = false;
  if (e.root.done() || e.stopRequested) {
    finishEntry(e);
    return false;
  }
  return true;
}

void World::finishEntry(SequenceEntry& e) {
  if (e.finished) return;
  // Set first because destroying the coroutine runs the destructors of its locals, which may try
  // to stop the same sequence again. The entry itself lives on until compactSequences().
  e.finished = true;
  if (e.owner) std::erase(e.owner->sequences_, &e);
  auto root = e.root;
  e.root = e.current = {};
  if (root) root.destroy();  // destroys nested sub-sequences with it
}

void World::stopSequence(SequenceEntry& e) {
  if (e.finished) return;
  if (e.running) {
    e.stopRequested = true;
  } else {
    finishEntry(e);
  }
}

void World::stopSequencesOf(Component& owner) {
  // A copy, because finishEntry() erases each entry from the owner's own list.
  const auto list = owner.sequences_;
  for (SequenceEntry* e : list)
    stopSequence(*e);
}

void World::noteWait(SequenceEntry& e) {
  // The other kinds of wait are polled by runSequences() and need no list of their own.
  if (e.wait.kind == WaitKind::EndOfFrame) endOfFrameWaits_.emplace_back(&e);
}

// Resumes sequences whose wait is over. Resuming may append new sequences, so the loop goes by
// index; the reference to an entry survives that, as entries are allocated separately.
void World::runSequences() {
  const double dt = time_.deltaTime;
  const double udt = time_.unscaledDeltaTime;
  const std::uint64_t frame = time_.frameCount;
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    SequenceEntry& e = *sequences_[i];
    // A wait stamped with this frame is not counted yet, so a sequence started by an earlier phase
    // or by this loop does not advance twice in one frame.
    if (e.finished || e.running || e.wait.frame == frame) continue;
    WaitState& w = e.wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::Ready:
      case WaitKind::Frame:
        ready = true;
        break;
      case WaitKind::ScaledSeconds:
        // For a target of 0.5 and frames of 0.2 the sum goes 0.2, 0.4, 0.6, and the third frame
        // resumes it. With a time scale of 0 nothing is added, while RealSeconds keeps counting.
        w.elapsed += dt;
        ready = w.elapsed + kTimeEpsilon >= w.target;
        break;
      case WaitKind::RealSeconds:
        w.elapsed += udt;
        ready = w.elapsed + kTimeEpsilon >= w.target;
        break;
      // Left to runEndOfFrame().
      case WaitKind::EndOfFrame:
        break;
      case WaitKind::Until:
        ready = !w.until || w.until();
        break;
    }
    if (ready) resume(e);
  }
  compactSequences();
}

void World::runEndOfFrame() {
  // Moved out so that a sequence that waits for the end of the frame again is kept for the next
  // call and not resumed in this one.
  auto waits = std::move(endOfFrameWaits_);
  endOfFrameWaits_.clear();
  for (const auto& h : waits)
    if (SequenceEntry* e = h.get(); e && !e->finished && e->wait.kind == WaitKind::EndOfFrame)
      resume(*e);
}

void World::compactSequences() {
  std::erase_if(sequences_, [](const auto& e) { return e->finished; });
}

// --- Destruction and flush ------------------------------------------------------------------

void World::runDestroyHooks(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    stopSequencesOf(c);
    if (c.updateIndex_ >= 0) {
      // Nulled and not erased, so the indices held by other components and by a running update
      // loop stay right.
      updateList_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
      c.updateIndex_ = -1;
      updateListDirty_ = true;
    }
    if (c.created_ && !c.destroyedHookRan_) {
      c.destroyedHookRan_ = true;
      c.onDestroy();
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i)
    runDestroyHooks(*o.children_[i]);
}

// Switches the subtree off first, so its active components get onDisable before the first
// onDestroy runs, and then frees it. The handle is checked after the hooks because they may
// already have removed the object.
void World::teardown(GameObject& o) {
  ++structureVersion_;
  Handle<GameObject> h(&o);
  o.destroyMarked_ = true;
  if (o.activeInHierarchy_) {
    o.activeSelf_ = false;
    refreshActivity(o);
  }
  if (GameObject* still = h.get()) {
    runDestroyHooks(*still);
    // Sequences stopped by the hooks above must not outlive their owners.
    std::unique_ptr<GameObject> owned = detach(*still);
    owned.reset();
  }
}

void World::processDestroys() {
  // Repeats until both queues are empty, since onDisable and onDestroy may ask for more
  // destruction. Components queued on their own go before whole objects.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (const auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      GameObject& o = *c->object_;
      stopSequencesOf(*c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
      }
      if (c->updateIndex_ >= 0) {
        updateList_[static_cast<std::size_t>(c->updateIndex_)] = nullptr;
        c->updateIndex_ = -1;
        updateListDirty_ = true;
      }
      if (c->created_ && !c->destroyedHookRan_) {
        c->destroyedHookRan_ = true;
        c->onDestroy();
      }
      // Looked up again because the hooks above may have freed the component.
      if (Component* still = h.get()) {
        ++structureVersion_;
        std::erase_if(o.components_, [&](const auto& p) { return p.get() == still; });
      }
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const auto& h : objs)
      if (GameObject* o = h.get()) teardown(*o);
  }
}

void World::flush() {
  processDestroys();
  if (pendingScene_) {
    // The first flush after an async request only reports progress; a later one loads, once
    // allowSceneActivation is true. A plain loadScene() has no operation and loads at once.
    if (pendingOp_ && !pendingOpAdvanced_) {
      pendingOp_->setProgress(0.9f);
      pendingOpAdvanced_ = true;
    } else if (!pendingOp_ || pendingOp_->allowSceneActivation) {
      // The pending state is cleared before loading, so a loadScene() made by a hook or by the
      // scene's builder is kept for the next flush.
      const SceneDef* def = pendingScene_;
      auto op = std::move(pendingOp_);
      pendingScene_ = nullptr;
      pendingOp_.reset();
      doLoadScene(*def);
      if (op) op->complete();
    }
  }
  if (updateListDirty_) {
    // After the gaps are closed the slots are renumbered: in [A, null, B] the index of B goes from
    // 2 to 1. A stale index would make a later destroy null the wrong slot.
    std::erase(updateList_, nullptr);
    for (std::size_t i = 0; i < updateList_.size(); ++i)
      updateList_[i]->updateIndex_ = static_cast<int>(i);
    updateListDirty_ = false;
  }
  compactSequences();
}

// --- Scenes ---------------------------------------------------------------------------------

bool World::loadScene(int index) {
  const SceneDef* def = scenes_.byIndex(index);
  if (!def) {
    log::error("no scene with build index {}", index);
    return false;
  }
  // Only records the request. A later one in the same frame replaces it, and World stops advancing
  // the async operation that belonged to the earlier one.
  pendingScene_ = def;
  pendingOp_.reset();
  return true;
}

bool World::loadScene(std::string_view name) {
  const SceneDef* def = scenes_.byName(name);
  if (!def) {
    log::error("no scene named \"{}\"", name);
    return false;
  }
  return loadScene(def->index);
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(int index) {
  if (!loadScene(index)) return nullptr;
  // Made after loadScene(), which resets pendingOp_.
  pendingOp_ = std::make_shared<AsyncOperation>();
  pendingOpAdvanced_ = false;
  return pendingOp_;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(std::string_view name) {
  const SceneDef* def = scenes_.byName(name);
  if (!def) {
    log::error("no scene named \"{}\"", name);
    return nullptr;
  }
  return loadSceneAsync(def->index);
}

void World::doLoadScene(const SceneDef& def) {
  // Handles are collected first, because teardown changes roots_ and a hook may remove another
  // root before its turn.
  std::vector<Handle<GameObject>> doomed;
  for (const auto& r : roots_)
    if (!r->persistent_) doomed.emplace_back(r.get());
  for (const auto& h : doomed)
    if (GameObject* o = h.get()) teardown(*o);
  // Carries out destroys requested by the old scene's hooks before the new scene is built.
  processDestroys();
  sceneIndex_ = def.index;
  sceneName_ = def.name;
  lookupMemos_.clear();
  beginBuild();
  if (def.build) def.build(*this);
  endBuild();
  // A search made while the scene was half built must not hide what the rest of it made.
  lookupMemos_.clear();
  sceneLoaded.raise(def.index);
}

// --- Templates and clones -------------------------------------------------------------------

GameObject* World::instantiate(std::string_view templateName, GameObject* parent,
                               std::optional<Vec3> worldPosition) {
  const TemplateBuilder* build = templates_.find(templateName);
  if (!build) {
    // One set for the whole process, so a missing name is reported once even with several worlds.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(templateName)).second)
      log::warning("no template named \"{}\"", templateName);
    return nullptr;
  }
  beginBuild();
  GameObject& o = (*build)(*this, parent);
  // Set before the build ends, so when this is the outermost build onCreate already sees the final
  // position.
  if (worldPosition) o.transform().setPosition(*worldPosition);
  endBuild();
  return &o;
}

// Copies one object and then its children recursively. It relies on clone() having opened a build,
// so that no hook runs on a half-copied tree.
GameObject& World::cloneTree(const GameObject& src, GameObject* parent) {
  GameObject& o = createObject(src.name_, parent);
  o.tag_ = src.tag_;
  o.layer_ = src.layer_;
  o.transform_.setLocalPosition(src.transform_.localPosition());
  o.transform_.setLocalRotation(src.transform_.localRotation());
  o.transform_.setLocalScale(src.transform_.localScale());
  o.setActive(src.activeSelf_);
  for (const auto& c : src.components_) {
    // A component already marked for destruction is not carried into the copy.
    if (c->destroyMarked_) continue;
    if (auto copy = c->clone()) {
      o.addComponent(std::move(copy));
    } else {
      const Component& kind = *c;
      log::warning("\"{}\": a {} cannot be cloned and was left out", src.name_,
                   typeid(kind).name());
    }
  }
  for (const auto& ch : src.children_)
    cloneTree(*ch, &o);
  return o;
}

GameObject& World::clone(const GameObject& source, GameObject* parent) {
  beginBuild();
  GameObject& o = cloneTree(source, parent);
  endBuild();
  return o;
}

void World::quit() {
  if (quitting_) return;
  ++structureVersion_;
  std::vector<Handle<Component>> all;
  for (const auto& r : roots_)
    r->collectHandles(all, true);
  for (const auto& h : all)
    if (Component* c = h.get(); c && c->created_) c->onQuit();
  // Set only after the onQuit calls, so those hooks still work in a running world; it then blocks
  // new activity during teardown and tells the destructor that the work is done.
  quitting_ = true;
  while (!roots_.empty())
    teardown(*roots_.back());
}

}  // namespace eng
