/*
 * Runs a scripted show of weapon skills and measures each cast. SkillDemo must exist before the
 * first scene loads: it gives the world an in-memory store, adds an input source and waits for the
 * main scene, where it creates a SkillDemoRunner. The runner starts the game on floor 0, and its
 * Run sequence waits for the hero, sets up the targets and works through plan() one cast at a
 * time. The targets add their hits into the runner's counters, which Run resets before a cast and
 * prints after it.
 */
#include "app/SkillDemo.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "app/GameSetup.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/BattleFloor.h"
#include "hero/PlayerController.h"
#include "hero/SkillCaster.h"
#include "hero/WeaponBuff.h"
#include "hero/skills/SkillEffectPrefab.h"
#include "hero/skills/WeaponSkillData.h"

namespace app {
namespace {

constexpr int kMinions = 18;
constexpr float kLineStart = -1.6f;
constexpr float kLineGap = 0.22f;
constexpr int kAttackEveryFrames = 30;  // a spirit's caster attacks twice a second
// 1800 frames, or 30 seconds at 60 frames a second: an effect that does not end by itself cannot
// hold up the rest of the run.
constexpr int kMaxFramesPerCast = 60 * 30;

// A stand-in of the line: it never moves nor dies, counts what it takes and shows the numbers.
class DemoTarget final : public hero::CharacterController {
 public:
  // Borrowed counters, shared by the whole line; they belong to the runner, which must live as
  // long as a target can be hit. Null means that nothing is counted.
  int* hits = nullptr;
  double* damage = nullptr;
  void Initialize() override { _currentHP = hp = 1e12f; }
  void Attack() override {}
  bool HitDamage(hero::HIT hit, float amount) override {
    if (hits) ++*hits;
    if (damage) *damage += amount;
    // A miss shows no number but has already been counted above. Health is not lowered, so no blow
    // brings a target nearer to death.
    if (hit != hero::HIT::MISS) ShowDamageText(amount, hit == hero::HIT::CRITICAL);
    return false;
  }
  void Death() override {}

 protected:
  void onStart() override { Initialize(); }
};

struct Cast {
  core::WEAPON_TYPE type;
  hero::WeaponSkillData* asset;
  int bubbles;
};

class SkillDemoRunner final : public eng::Component {
 public:
  explicit SkillDemoRunner(std::shared_ptr<std::vector<std::string>> lines)
      : lines_(std::move(lines)) {}

 protected:
  void onStart() override {
    if (core::GameManager* gm = core::GameManager::instance()) gm->GameStart(0);
    startSequence(Run());
  }

 private:
  // Looked up anew on each call; null when there is no GameManager, no controller or one of
  // another type.
  hero::PlayerController* hero() const {
    core::GameManager* gm = core::GameManager::instance();
    return gm ? dynamic_cast<hero::PlayerController*>(gm->playerController.get()) : nullptr;
  }

  // Lists the casts in the order they run. Each asset gives one cast per bubble count from 1 to
  // its maximum, so a sword asset gives b=1, 2 and 3. Null assets and those that are not
  // WeaponSkillData are left out, and without an inventory the list is empty.
  std::vector<Cast> plan() const {
    std::vector<Cast> out;
    auto* inventory = core::InventoryManager::instance();
    if (!inventory) return out;
    const auto add = [&](core::WEAPON_TYPE type, core::SkillData* a, int maxBubbles) {
      if (auto* asset = dynamic_cast<hero::WeaponSkillData*>(a))
        for (int b = 1; b <= maxBubbles; ++b)
          out.push_back({type, asset, b});
    };
    using core::WEAPON_TYPE;
    for (const auto& a : inventory->arrSwordSkillData)
      add(WEAPON_TYPE::SWORD, a.get(), 3);
    for (const auto& a : inventory->arrSpearSkillData)
      add(WEAPON_TYPE::SPEAR, a.get(), 3);
    for (const auto& a : inventory->arrClawSkillData)
      add(WEAPON_TYPE::CLAW, a.get(), 3);
    for (const auto& a : inventory->arrEpicSkillData)
      add(WEAPON_TYPE::SPEAR, a.get(), 4);  // an epic weapon charges up to 4
    add(WEAPON_TYPE::SWORD, dynamic_cast<core::EffectSkillData*>(inventory->godSkillData.get()), 5);
    return out;
  }

  // The line of stand-ins on the hero's line; the floor's own line halted far off, so that the
  // floor stays in battle.
  void BuildLine(float y) {
    if (battle::Floor* floor = battle::CurrentFloor()) {
      floor->StopMonsterAttack();
      // The floor's own enemies are parked one unit apart from x = 40, 50 units below the hero's
      // line. Gravity goes off first, or they would fall on from there.
      float x = 40;
      const auto away = [&](hero::CharacterController* enemy) {
        if (!enemy) return;
        enemy->Stop({});
        if (auto* body = enemy->rb.get()) {
          body->setGravityScale(0);
          body->teleport({x, y - 50});
        }
        x += 1;
      };
      if (floor->arrMonster)
        for (const auto& m : *floor->arrMonster)
          away(m.get());
      for (std::size_t i = 0; i < floor->NamedCount(); ++i)
        away(floor->NamedAt(i));
    }
    for (int i = 0; i <= kMinions; ++i) {
      // The loop runs one past the minions, and that last turn builds the elite.
      const bool elite = i == kMinions;
      eng::GameObject& o = world().createObject(elite ? "DemoElite" : "DemoMinion");
      o.setTag(elite ? "Named" : "Monster");
      o.setLayer(elite ? core::layers::named() : core::layers::monster());
      o.transform().setPosition(eng::Vec2{kLineStart + kLineGap * static_cast<float>(i), y});
      if (elite) o.transform().setLocalScale({1.3f, 1.3f, 1});
      auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(elite ? "elite" : "monster"));
      sr.setSortingLayer("Character");
      o.addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 0.9f}).setOffset({0, 0.45f});
      // A body that moving triggers (the sword waves) meet; it holds its place.
      auto& body = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
      body.setGravityScale(0);
      body.setFixedRotation(true);
      auto& t = o.addComponent<DemoTarget>();
      t.hits = &hits_;
      t.damage = &damage_;
    }
  }

  eng::Sequence Run() {
    // The hero walks in; then the stage is set.
    while (!hero() || hero()->isEnteringFloor() || !hero::CurrentBattleFloor())
      co_await eng::wait::nextFrame();
    hero::PlayerController* h = hero();
    const float y = h->transform().position().y;
    BuildLine(y);
    co_await eng::wait::nextFrame();
    int casts = 0;
    for (const Cast& c : plan()) {
      // Fetched again for each cast: frames pass between casts, and a pointer kept from before
      // could point to a hero that is gone.
      hero::PlayerController* player = hero();
      if (!player) break;
      player->weapon.weapon_type = c.type;
      // Puts the hero back on the same spot, so that a cast which moved the hero does not change
      // the distances for the next one.
      if (auto* body = player->rb.get()) body->teleport({hero::PlayerController::kLineX, y});
      hits_ = 0;
      damage_ = 0;
      const std::uint64_t from = world().time().frameCount;
      hero::SkillEffectPrefab* effect = c.asset->CastFor(player, c.bubbles, false);
      // The cast's body swing would add the hero's own blow: the line counts the effect alone.
      if (eng::Animator* a = player->animator.get()) a->resetTrigger("SwordSkill");
      // A handle, because the effect may be destroyed while the loop waits and a plain pointer
      // could not tell. Without an effect it is null, the loop is skipped and the cast reports 0
      // frames.
      const eng::Handle<eng::GameObject> object = effect ? &effect->gameObject() : nullptr;
      int frames = 0;
      while (object.alive() && frames < kMaxFramesPerCast) {
        co_await eng::wait::nextFrame();
        ++frames;
        // Stands in for the hero's regular attacks, which a buff needs to act: it is told to
        // attack at frames 30, 60, 90 and so on while the effect lives.
        if (frames % kAttackEveryFrames == 0)
          if (hero::PlayerController* p = hero())
            if (hero::WeaponBuff* buff = p->incarnation.get()) buff->Attack();
      }
      char text[160];
      std::snprintf(text, sizeof text,
                    "demo: %s b=%d: %d hits, %.1f damage, %d frames (from frame %llu)",
                    c.asset->name.c_str(), c.bubbles, hits_, damage_, frames,
                    static_cast<unsigned long long>(from));
      const std::string line = text;
      std::printf("%s\n", line.c_str());
      lines_->push_back(line);
      ++casts;
      co_await eng::wait::nextFrame();
    }
    std::printf("demo: skills: %d casts\n", casts);
    std::fflush(stdout);
    if (eng::Engine* engine = world().service<eng::Engine>()) engine->requestQuit();
  }

  // Shared with SkillDemo, so the list lives as long as either of them does.
  std::shared_ptr<std::vector<std::string>> lines_;
  int hits_ = 0;
  double damage_ = 0;
};

}  // namespace

bool isDemoName(const std::string& name) {
  return name == "skills";
}

std::string demoNames() {
  return "skills";
}

SkillDemo::SkillDemo(eng::World& world, eng::InputService& input)
    : world_(world), input_(input), lines_(std::make_shared<std::vector<std::string>>()) {
  // Past the tutorials, as the play driver's player is: no tutorial covers the casts.
  core::Prefs(store_).set(core::keys::Tutorial1, true);
  core::Prefs(store_).set(core::keys::Tutorial2, true);
  // The two flags are written before the world gets the store, so the first reader already finds
  // the tutorials done.
  world_.setPrefs(&store_);
  input_.addSource(consent_);
  world_.sceneLoaded.add([this](int index) {
    // Other scenes pass without a runner; the hero and the floor it waits for belong to the main
    // scene.
    if (index != kMainScene) return;
    world_.createObject("SkillDemo").addComponent<SkillDemoRunner>(lines_);
  });
}

// The world and the input service hold references to members of this object, so both are released
// here. The store is taken out only if it is still the one in use; a store set later by someone
// else stays.
SkillDemo::~SkillDemo() {
  input_.removeSource(consent_);
  if (world_.prefs() == &store_) world_.setPrefs(nullptr);
}

}  // namespace app
