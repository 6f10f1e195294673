/*
 * Exercises three visual helpers in small hand-built worlds: the chromatic aberration pulse with
 * its dark overlay, ragdoll pieces, and sprite shadows. The two fixtures wire their objects
 * together in SetUp, and the tests then move time on by stepping the engine and read the
 * components directly. The ragdoll and shadow objects start inactive, because switching them on is
 * what copies the look of their target. References to targets therefore have to be set before
 * activation.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "hero/PostProcessingController.h"
#include "hero/RegdollParts.h"
#include "hero/ShadowParts.h"
#include "testutil/Live.h"

namespace {

using testutil::live;

class PostProcessingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject& camera = te.world().createObject("BattleCamera");
    effects = &camera.addComponent<eng::PostProcessing>();
    dark = &te.world().createObject("DarkScreen");
    dark->setActive(false);
    pp = &te.world().createObject("PPController").addComponent<hero::PostProcessingController>();
    // Both references have to be in place before the first step, since that step runs the
    // controller's start and its pulse acts on the effects component.
    pp->PBehaviour_Main = effects;
    pp->obj_DarkScreen = dark;
    te.step();  // the start pulse
  }

  // Declared ahead of the pointers because it owns the world they point into; they are valid only
  // as long as it lives.
  eng::testing::TestEngine te{5};
  eng::PostProcessing* effects = nullptr;
  eng::GameObject* dark = nullptr;
  hero::PostProcessingController* pp = nullptr;
};

TEST_F(PostProcessingTest, APulseFadesFromFullAndSwitchesTheEffectsOff) {
  // The start pulse is still fading here. It lasts about a second, so 1.1 s outlasts it and the
  // test's own pulse begins with the effects off.
  te.stepSeconds(1.1);
  EXPECT_FALSE(effects->enabled());
  pp->PlayChromaticAberration(1);
  EXPECT_TRUE(effects->enabled());
  EXPECT_FLOAT_EQ(effects->chromaticAberration(), 1);
  te.stepSeconds(0.5);
  // A fade from 1 to 0 over one second stands at 1 - 0.5 = 0.5 halfway. The tolerance of 0.03
  // absorbs the size of a frame.
  EXPECT_NEAR(effects->chromaticAberration(), 0.5f, 0.03f);
  te.stepSeconds(0.55);
  EXPECT_FLOAT_EQ(effects->chromaticAberration(), 0);
  EXPECT_FALSE(effects->enabled());
}

TEST_F(PostProcessingTest, ASecondHitKeepsItsOwnPulse) {
  pp->PlayChromaticAberration(1);
  te.stepSeconds(0.8);
  pp->PlayChromaticAberration(1);
  // The first pulse would end at 1.0 s and the clock is now at 1.3 s. If its end still switched
  // the effects off, the next check would fail; the value 0.5 belongs to the second pulse, which
  // is half a second old.
  te.stepSeconds(0.5);  // past the end of the first pulse
  EXPECT_TRUE(effects->enabled());
  EXPECT_NEAR(effects->chromaticAberration(), 0.5f, 0.03f);
  te.stepSeconds(0.55);
  EXPECT_FALSE(effects->enabled());
}

TEST_F(PostProcessingTest, GameStartClearsTheAberrationAndTheOverlayFollowsTheLastCall) {
  auto& gm = te.world().createObject("GameManager").addComponent<core::GameManager>();
  auto& late = te.world().createObject("LatePP").addComponent<hero::PostProcessingController>();
  late.PBehaviour_Main = effects;
  effects->setChromaticAberration(0.7f);
  // No step runs between the raise and the check, so the clearing has to happen inside the event
  // itself and not in a later frame.
  gm.event_GameStart.raise();
  EXPECT_FLOAT_EQ(effects->chromaticAberration(), 0);

  pp->SetBlur(true);
  pp->SetBlur(true);
  // Two calls on and one off must leave the overlay hidden. A nesting counter would stand at 2 - 1
  // = 1 and keep it shown.
  pp->SetBlur(false);
  EXPECT_FALSE(dark->activeSelf());
}

class RagdollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World& w = te.world();
    body = &w.createObject("Body");
    body->transform().setPosition({1, 2, 0});
    part = &w.createObject("Head", body)
                .addComponent<eng::SpriteRenderer>(eng::Sprite("armor_3_head"));
    part->transform().setLocalPosition({0, 1, 0});
    part->transform().setLocalRotation(15);
    regdoll = &w.createObject("Regdoll");
    // Switched off before the piece is added, so that the piece does not copy its target until a
    // test activates the parent.
    regdoll->setActive(false);
    eng::GameObject& piece = w.createObject("HeadPiece", regdoll);
    piece.addComponent<eng::SpriteRenderer>(eng::Sprite("plain"));
    rb = &piece.addComponent<eng::RigidBody>();
    // Starts at 0 so that the gravity of 1 seen after activation can only come from the piece
    // itself.
    rb->setGravityScale(0);
    piece.addComponent<eng::BoxCollider>(eng::Vec2{0.5f, 0.5f});
    parts = &piece.addComponent<hero::RegdollParts>();
    parts->sr_Target = part;
  }

  eng::testing::TestEngine te{9};
  // Built on the engine above and therefore declared after it: members are destroyed in reverse
  // order, so the physics goes first.
  eng::PhysicsWorld physics{te.engine()};
  eng::GameObject* body = nullptr;
  eng::SpriteRenderer* part = nullptr;
  eng::GameObject* regdoll = nullptr;
  eng::RigidBody* rb = nullptr;
  hero::RegdollParts* parts = nullptr;
};

TEST_F(RagdollTest, AShownPieceDressesAndStandsLikeItsBodyPart) {
  regdoll->setActive(true);
  EXPECT_EQ(live(parts->sr).sprite(), eng::Sprite("armor_3_head"));
  // The head sits at local (0, 1, 0) under a body at (1, 2, 0), which gives (1, 3, 0) in the
  // world. No step has run, so activation alone places the piece.
  EXPECT_EQ(parts->transform().position(), (eng::Vec3{1, 3, 0}));
  EXPECT_FLOAT_EQ(parts->transform().localRotation(), 15);
  EXPECT_EQ(rb->bodyType(), eng::BodyType::Dynamic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
}

TEST_F(RagdollTest, ARewindPlaysTheFlightBackwardsToWhereRecordingBegan) {
  regdoll->setActive(true);
  const eng::Vec3 start = parts->transform().position();
  parts->Record();
  rb->setVelocity({3, 4});
  te.step(30);
  parts->StopRecord();
  // One entry is recorded per step, hence thirty for thirty steps.
  EXPECT_EQ(parts->stack_Reverse.size(), 30u);
  EXPECT_GT(eng::Vec3::distance(parts->transform().position(), start), 1);
  parts->Reverse();
  EXPECT_EQ(rb->bodyType(), eng::BodyType::Kinematic);
  // Thirty steps play the thirty entries back and one more finds the stack empty and ends the
  // rewind.
  te.step(31);
  EXPECT_FALSE(parts->isReversing());
  EXPECT_TRUE(parts->stack_Reverse.empty());
  EXPECT_LT(eng::Vec3::distance(parts->transform().position(), start), 0.1f);
}

TEST_F(RagdollTest, RewindingNothingEndsAtOnceWhereThePieceIs) {
  regdoll->setActive(true);
  te.step();
  // Taken after a step, because the piece is dynamic and may already have begun to fall. It has to
  // stay exactly here once the empty rewind makes it kinematic.
  const eng::Vec3 at = parts->transform().position();
  parts->Reverse();
  te.step();
  EXPECT_FALSE(parts->isReversing());
  EXPECT_EQ(rb->bodyType(), eng::BodyType::Kinematic);
  EXPECT_EQ(parts->transform().position(), at);
}

TEST_F(RagdollTest, RecordingDropsTheOldTakeAndIsCapped) {
  regdoll->setActive(true);
  parts->Record();
  te.step(5);
  parts->Record();
  // Checked before another step, so the five old frames must be dropped by the second call itself.
  EXPECT_TRUE(parts->stack_Reverse.empty());
  // Fifty steps more than fit. The size has to stop at the cap; which frames are kept is not
  // checked.
  te.step(static_cast<int>(hero::RegdollParts::kMaxRecordFrames) + 50);
  EXPECT_EQ(parts->stack_Reverse.size(), hero::RegdollParts::kMaxRecordFrames);
}

TEST_F(RagdollTest, APieceWithoutATargetKeepsItsSpriteAndPlace) {
  // Cleared before activation, the moment at which the sprite and place would be copied.
  parts->sr_Target.reset();
  parts->transform().setPosition({-3, 0.5f, 0});
  regdoll->setActive(true);
  EXPECT_EQ(live(parts->sr).sprite(), eng::Sprite("plain"));
  EXPECT_EQ(parts->transform().position(), (eng::Vec3{-3, 0.5f, 0}));
}

TEST_F(RagdollTest, InitializePutsThePieceBackAtRestAndWhite) {
  regdoll->setActive(true);
  rb->setVelocity({2, 0});
  live(parts->sr).setColor({0.5f, 0.5f, 0.5f, 1});
  // After these steps the place, tint, velocity and gravity all differ from their rest values, so
  // each check below depends on the reset.
  te.step(10);
  parts->Initialize();
  EXPECT_EQ(parts->transform().localPosition(), parts->startPos);
  EXPECT_EQ(live(parts->sr).color(), eng::Color::white());
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
  EXPECT_EQ(rb->velocity(), (eng::Vec2{0, 0}));
}

TEST(ShadowPartsTest, AShadowFollowsItsTargetAfterAllMovement) {
  eng::testing::TestEngine te;
  eng::World& w = te.world();
  eng::GameObject& hero = w.createObject("Hero");
  auto& arm = w.createObject("Arm", &hero).addComponent<eng::SpriteRenderer>(eng::Sprite("sword"));
  eng::GameObject& shadows = w.createObject("Shadows");
  shadows.setActive(false);
  auto& shadowSprite = w.createObject("ArmShadow", &shadows).addComponent<eng::SpriteRenderer>();
  auto& shadow = shadowSprite.gameObject().addComponent<hero::ShadowParts>();
  shadow.target = &arm;
  arm.transform().setLocalPosition({0.3f, 0.6f, 0});
  shadows.setActive(true);
  EXPECT_EQ(shadowSprite.sprite(), eng::Sprite("sword"));
  arm.transform().setLocalRotation(40);
  arm.transform().setLocalScale({-1, 1, 1});
  arm.setSprite(eng::Sprite("spear"));
  // Position, rotation and scale changed after activation reach the shadow in this one step, while
  // the new sprite does not.
  te.step();
  EXPECT_EQ(shadowSprite.transform().localPosition(), (eng::Vec3{0.3f, 0.6f, 0}));
  EXPECT_FLOAT_EQ(shadowSprite.transform().rotation(), 40);
  EXPECT_EQ(shadowSprite.transform().localScale(), (eng::Vec3{-1, 1, 1}));
  EXPECT_EQ(shadowSprite.sprite(), eng::Sprite("sword")) << "the sprite is copied when enabled";
}

}  // namespace
