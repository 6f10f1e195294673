/*
 * Animation events reach a fighter's receiver by name, and these tests fire them by hand and look
 * at what changed outside it. The fixture builds a world with a sound manager on a recording
 * device, two shakable cameras, and a fighter whose child body carries the animator and the
 * receiver. An event passes through fire() into receiveAnimationEvent(), and from there to the
 * device, a camera, the fighter or the scene list. The fixture steps once before a test starts,
 * because effect placement relies on offsets taken when the receiver starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/NullAudioDevice.h"
#include "core/SoundManager.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "hero/AttackEffectOwner.h"
#include "hero/BossAnimationEvents.h"
#include "hero/CameraController.h"
#include "hero/CharacterController.h"
#include "hero/PlayerAnimationController.h"
#include "testutil/Live.h"

namespace {

using testutil::live;

// A fighter with the six effect animations beside it, recording its attacks.
class EffectFighter : public hero::CharacterController, public hero::AttackEffectOwner {
 public:
  int attacks = 0;
  // Indexed by the number of the AttackEffect value, so the animators must be added in the order
  // of that enum; at() throws for an effect that was not added.
  std::vector<eng::Handle<eng::Animator>> effects;
  void Initialize() override {}
  void Attack() override { ++attacks; }
  bool HitDamage(hero::HIT, float) override { return false; }
  void Death() override {}
  eng::Animator* AttackEffectAnimator(hero::AttackEffect e) const override {
    return effects.at(static_cast<std::size_t>(e)).get();
  }
};

// The fourth boss answers all three boss events.
class FourthBoss : public hero::CharacterController, public hero::BossAnimationEvents {
 public:
  // Keeps the calls in the order they came, so a test can check both which operations ran and
  // their sequence.
  std::vector<std::string> calls;
  void Initialize() override {}
  void Attack() override {}
  bool HitDamage(hero::HIT, float) override { return false; }
  void Death() override {}
  void LongAttack() override { calls.push_back("LongAttack"); }
  void LeftDustExplosion() override { calls.push_back("Left"); }
  void RightDustExplosion() override { calls.push_back("Right"); }
};

// Does not implement AttackEffectOwner, so a receiver on it finds no effect animators to place,
// while Attack still works.
class PlainFighter : public hero::CharacterController {
 public:
  int attacks = 0;
  void Initialize() override {}
  void Attack() override { ++attacks; }
  bool HitDamage(hero::HIT, float) override { return false; }
  void Death() override {}
};

// The smallest controller the tests need: Move is the flag that SetMoveSpeed depends on, and the
// single state holds no clip, so no event comes from playback and those seen are the ones a test
// fires.
constexpr const char* kEffectController = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Move", "type": "bool"}],
  "states": [{"name": "rest"}]})";

class AnimationEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World& w = te.world();
    w.createObject("SoundManager").addComponent<core::SoundManager>(&device);
    gm = &w.createObject("GameManager").addComponent<core::GameManager>();
    // Only registers the scene; its builder runs when the LoadScene event asks for it by name.
    w.scenes().add({7, "Elsewhere", [](eng::World& s) { s.createObject("Marker"); }});

    // Two cameras with a shake controller each: this one is reached through the GameManager, the
    // other through the receiver's own camController. Keeping them apart lets a test tell which
    // path an event took.
    eng::GameObject& gameCamera = w.createObject("GameCamera");
    gameCamera.addComponent<eng::Camera>();
    gameShake = &gameCamera.addComponent<hero::CameraController>();
    gameShake->cam = gameCamera.getComponent<eng::Camera>();
    gm->cameraController = gameShake;
    eng::GameObject& bodyCamera = w.createObject("BodyCamera");
    bodyCamera.addComponent<eng::Camera>();
    bodyShake = &bodyCamera.addComponent<hero::CameraController>();
    bodyShake->cam = bodyCamera.getComponent<eng::Camera>();

    eng::GameObject& fighter = w.createObject("Fighter");
    fighter.transform().setPosition({-4, 1, 0});
    owner = &fighter.addComponent<EffectFighter>();
    // Each effect gets its own x offset from the fighter, so a mix-up between two effects shows in
    // the position. Effect 2 stands at -4 + 0.5 + 0.2 = -3.3, and all of them are 0.5 above the
    // fighter's height of 1.
    for (int i = 0; i < hero::kAttackEffectCount; ++i) {
      eng::GameObject& e = w.createObject("Effect" + std::to_string(i));
      e.transform().setPosition({-4 + 0.5f + 0.1f * i, 1.5f, 0});
      owner->effects.emplace_back(&e.addComponent<eng::Animator>(controller()));
    }
    // The receiver sits on the body, a child of the fighter and beside the body's animator, so its
    // owner has to be given through the controller field. That must happen before the step below,
    // in which the offsets are taken.
    eng::GameObject& body = w.createObject("FighterBody", &fighter);
    bodyAnimator = &body.addComponent<eng::Animator>(controller());
    receiver = &body.addComponent<hero::PlayerAnimationController>();
    receiver->controller = owner;
    receiver->camController = bodyShake;
    te.step();                   // the receiver records the effects' offsets when it starts
    gameCamera.setActive(true);  // the game flow switches the battle camera off in the lobby
  }

  static std::shared_ptr<const eng::AnimatorController> controller() {
    return eng::AnimatorController::fromJson(eng::Json::parse(kEffectController), "test");
  }
  // Builds the event as an animation clip would carry it and hands it straight to the receiver,
  // with no playback involved. The result tells whether the name is known, not whether the event
  // had any effect.
  bool fire(hero::PlayerAnimationController& r, std::string name, float f = 0,
            std::string text = "") {
    eng::AnimationEvent e;
    e.name = std::move(name);
    e.floatArg = f;
    e.textArg = std::move(text);
    return r.receiveAnimationEvent(e);
  }
  // Clip names in the order they were played, so back() is the latest one; it must not be called
  // on an empty list.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& p : device.played())
      out.push_back(p.clip);
    return out;
  }

  // Declared before the engine so that it is destroyed after it: the SoundManager in the world
  // holds a pointer to this device.
  core::NullAudioDevice device;
  eng::testing::TestEngine te{4};
  core::GameManager* gm = nullptr;
  hero::CameraController* gameShake = nullptr;
  hero::CameraController* bodyShake = nullptr;
  EffectFighter* owner = nullptr;
  eng::Animator* bodyAnimator = nullptr;
  hero::PlayerAnimationController* receiver = nullptr;
};

TEST_F(AnimationEventsTest, EveryEventOfTheTableHasItsOperation) {
  // The names come from the receiver's own table, so a new entry without an operation fails here.
  // The number and the text are passed to each event, whether it reads them or not.
  for (std::string_view name : hero::PlayerAnimationController::EventNames())
    EXPECT_TRUE(fire(*receiver, std::string(name), 1, "Main")) << name;
  EXPECT_FALSE(fire(*receiver, "NoSuchEvent"));
}

TEST_F(AnimationEventsTest, SoundsPlayByTheirClipNames) {
  // Event and clip names are compared letter by letter, so spellings such as FootSetp and Steb
  // belong to the data. A clip cannot be derived from its event either: PlaySoundT1BossSteb plays
  // boss_T2_swing.
  const std::vector<std::pair<const char*, const char*>> table = {
      {"PlaySoundGiantFootSetp", "named_giant_footstep"},
      {"PlaySoundBossSwing", "boss_common_swing"},
      {"PlaySoundT3BossSwing", "boss_T3_swing"},
      {"PlaySoundT3BossSteb", "boss_T3_steb"},
      {"PlaySoundClawSkill2_Normal", "skill_claw_wildbeating"},
      {"PlaySoundClawSkill2_Scratch", "skill_claw_wildbeating_l"},
      {"PlaySoundCommonExplosion", "boss_common_explosion"},
      {"PlaySoundT1BossSteb", "boss_T2_swing"},
      {"PlaySoundT4BossLong", "boss_T4_rattling_long"},
      {"PlaySoundT4BossShort", "boss_T4_rattling_short"},
      {"PlaySoundT1BossRattling1", "boss_T1_rattling_1"},
      {"PlaySoundNamedCommonDead", "named_common_dead"},
  };
  for (const auto& [event, clip] : table) {
    ASSERT_TRUE(fire(*receiver, event));
    ASSERT_FALSE(sounds().empty());
    EXPECT_EQ(sounds().back(), clip) << event;
  }
  // The rattling events draw from their groups.
  fire(*receiver, "PlaySoundT1BossRattling");
  // rfind with position 0 tests for a prefix. The exact clip is left open because the event may
  // pick any one of its group.
  EXPECT_EQ(sounds().back().rfind("boss_T1_rattling", 0), 0u) << sounds().back();
  fire(*receiver, "PlaySoundT2BossRattling");
  EXPECT_EQ(sounds().back().rfind("boss_T2_rattling", 0), 0u) << sounds().back();
  fire(*receiver, "PlaySound", 0, "cha_guard");
  EXPECT_EQ(sounds().back(), "cha_guard");
  fire(*receiver, "PlayBGM", 0, "bgm_boss");
  // Background music is looked up on the SoundManager itself, not in the device's list of played
  // clips.
  ASSERT_NE(testutil::live(core::SoundManager::instance()).bgm(), nullptr);
}

TEST_F(AnimationEventsTest, ShakesGoToTheGameCameraOrTheBodysCamera) {
  fire(*receiver, "CameraShake");
  EXPECT_TRUE(gameShake->isShaking());
  EXPECT_FALSE(bodyShake->isShaking());
  // Lets the first shake run out, so that the game camera is at rest when the loop checks that the
  // other events leave it alone.
  te.stepSeconds(0.6);
  for (const char* e : {"CameraShake2", "CameraShake3", "CameraShake4", "CameraShake5"}) {
    fire(*receiver, e);
    EXPECT_TRUE(bodyShake->isShaking()) << e;
    EXPECT_FALSE(gameShake->isShaking()) << e;
  }
  // No time passes inside the loop, so the clock for CameraShake5 starts here: at 6.9 s it still
  // runs, at 7.1 s it has ended.
  te.stepSeconds(6.9);
  EXPECT_TRUE(bodyShake->isShaking()) << "CameraShake5 lasts 7 s";
  te.stepSeconds(0.2);
  EXPECT_FALSE(bodyShake->isShaking());
}

TEST_F(AnimationEventsTest, AttackAndPlacersActOnTheOwner) {
  fire(*receiver, "Attack");
  EXPECT_EQ(owner->attacks, 1);
  // The owner walks to the line; each effect shows at its scene offset beside it.
  owner->transform().setPosition({-2.3f, 1, 0});
  // The offsets were taken with the owner at x = -4, and it now stands at -2.3. Effect 2 must
  // therefore appear at -2.3 + 0.5 + 0.2 = -1.6 and not at its old place, -3.3. No step follows
  // the event, so the placing has to happen within the call.
  const std::vector<std::pair<const char*, hero::AttackEffect>> placers = {
      {"StabEffect", hero::AttackEffect::Stab},
      {"AttackEffect_Up", hero::AttackEffect::SlashUp},
      {"AttackEffect_Down", hero::AttackEffect::SlashDown},
      {"SpearAttack1", hero::AttackEffect::Spear1},
      {"SpearAttack2", hero::AttackEffect::Spear2},
      {"ClawAttack", hero::AttackEffect::Claw}};
  for (const auto& [event, which] : placers) {
    fire(*receiver, event);
    const auto i = static_cast<float>(which);
    const eng::Vec3 at = owner->AttackEffectAnimator(which)->transform().position();
    EXPECT_NEAR(at.x, -2.3f + 0.5f + 0.1f * i, 1e-5f) << event;
    EXPECT_NEAR(at.y, 1.5f, 1e-5f) << event;
  }
  // The stored value is an offset from the owner, -3.5 - (-4) = 0.5, and not a world position; the
  // owner's walk leaves it unchanged.
  EXPECT_FLOAT_EQ(receiver->swordAttack1Pos.x, 0.5f);
}

TEST_F(AnimationEventsTest, SetMoveSpeedOnlyWhileTheBodyWalks) {
  owner->moveSpeed = 1;
  // Move is still false, so the speed stays at 1; the same event takes effect once the flag on the
  // body's animator is set.
  fire(*receiver, "SetMoveSpeed", 3);
  EXPECT_FLOAT_EQ(owner->moveSpeed, 1);
  bodyAnimator->setBool("Move", true);
  fire(*receiver, "SetMoveSpeed", 3);
  EXPECT_FLOAT_EQ(owner->moveSpeed, 3);
}

TEST_F(AnimationEventsTest, BossEventsReachOnlyTheBossThatHasThem) {
  eng::GameObject& boss = te.world().createObject("Boss_T4");
  auto& t4 = boss.addComponent<FourthBoss>();
  auto& r = boss.addComponent<hero::PlayerAnimationController>();
  // The receiver gets the boss only as its controller; the three boss events must find the
  // BossAnimationEvents side of that object by themselves.
  r.controller = &t4;
  fire(r, "LongAttack");
  fire(r, "T4_Boss_LeftDustExplosion");
  fire(r, "T4_Boss_RightDustExplosion");
  EXPECT_EQ(t4.calls, (std::vector<std::string>{"LongAttack", "Left", "Right"}));

  // On a fighter that is no boss, the boss events do nothing.
  EXPECT_TRUE(fire(*receiver, "LongAttack"));
  // LongAttack is a known name and so returns true, but it must not fall back to the ordinary
  // Attack.
  EXPECT_EQ(owner->attacks, 0);
}

TEST_F(AnimationEventsTest, WithoutAnOwnerOnlySoundsShakesAndScenesWork) {
  eng::GameObject& loose = te.world().createObject("Loose");
  // Move is set so that SetMoveSpeed gets past its walking check and really meets the missing
  // owner.
  loose.addComponent<eng::Animator>(controller()).setBool("Move", true);
  auto& r = loose.addComponent<hero::PlayerAnimationController>();
  r.camController = bodyShake;
  te.step();
  for (const char* e : {"Attack", "StabEffect", "ClawAttack", "LongAttack"})
    EXPECT_TRUE(fire(r, e)) << e;
  fire(r, "SetMoveSpeed", 5);
  fire(r, "PlaySoundBossSwing");
  EXPECT_EQ(sounds().back(), "boss_common_swing");
  fire(r, "CameraShake2");
  EXPECT_TRUE(bodyShake->isShaking());
  // The scene change is checked only after a step, and it comes last because the earlier checks
  // need the objects of the present scene.
  fire(r, "LoadScene", 0, "Elsewhere");
  te.step();
  EXPECT_EQ(te.world().sceneName(), "Elsewhere");
}

TEST_F(AnimationEventsTest, AFighterWithoutEffectsIsNotPlaced) {
  eng::GameObject& minion = te.world().createObject("Minion");
  auto& plain = minion.addComponent<PlainFighter>();
  auto& r = minion.addComponent<hero::PlayerAnimationController>();
  r.controller = &plain;
  // The receiver starts here with an owner that has no effects, so there is nothing to measure and
  // its offsets stay zero.
  te.step();
  fire(r, "StabEffect");
  fire(r, "Attack");
  EXPECT_EQ(plain.attacks, 1);
  EXPECT_EQ(r.swordAttack1Pos, (eng::Vec3{}));
}

}  // namespace
