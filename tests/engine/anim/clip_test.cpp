/*
 * Plays one clip with a track for each of seven properties on a small object tree and reads the
 * results from the transforms, fake sprites and active flags. The fixture builds the tree and puts
 * an animator on its root; tracks find their objects by path below that root, and an empty path is
 * the root itself. A last test, without the fixture, loads a definition from a temporary resource
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimScene.h"
#include "engine/core/Resources.h"

namespace {

using testutil::AnimScene;
using testutil::FakeSprite;

// A 1 s clip moving "Body" and turning "Body/Arm" in steps, fading and swapping a sprite,
// and switching "Flash" on for its second half.
constexpr const char* kClip = R"({
  "states": [ {"name": "show", "clip": "show"} ],
  "clips": [ {"name": "show", "length": 1, "tracks": [
    {"path": "Body", "property": "position", "keys": [
       {"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]} ]},
    {"path": "Body/Arm", "property": "rotation", "interpolation": "step", "keys": [
       {"time": 0, "value": 0}, {"time": 0.5, "value": 90} ]},
    {"path": "Body", "property": "scale", "keys": [
       {"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 1, 2]} ]},
    {"path": "Body", "property": "color", "keys": [
       {"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1, 0.5]} ]},
    {"path": "", "property": "alpha", "keys": [ {"time": 0, "value": 1}, {"time": 1, "value": 0} ]},
    {"path": "Body", "property": "sprite", "keys": [
       {"time": 0, "value": "hero_a"}, {"time": 0.6, "value": "hero_b"} ]},
    {"path": "Flash", "property": "active", "keys": [
       {"time": 0, "value": false}, {"time": 0.5, "value": true} ]}
  ]} ]
})";

class Clips : public AnimScene {
 protected:
  // The names and nesting must match the paths in kClip. The root and Body carry sprites because
  // the alpha, colour and sprite tracks need something to write to.
  Clips() {
    root = &world().createObject("Fighter");
    self = &root->addComponent<FakeSprite>();
    body = &world().createObject("Body", root);
    bodySprite = &body->addComponent<FakeSprite>();
    // The position keys give x and y alone, so a z other than 0 shows whether the animator leaves
    // it as it was.
    body->transform().setLocalPosition({0, 0, 5});
    arm = &world().createObject("Arm", body);
    flash = &world().createObject("Flash", root);
    root->addComponent<eng::Animator>(testutil::controllerFrom(kClip));
  }
  eng::GameObject *root, *body, *arm, *flash;
  FakeSprite *self, *bodySprite;
};

TEST_F(Clips, TracksDriveChildrenByPathLinearlyOrInSteps) {
  // A quarter of the way, x is 2 * 0.25 = 0.5 and y is 4 * 0.25 = 1. Body's alpha runs from an
  // implied 1 to 0.5, giving 1 - 0.5 * 0.25 = 0.875.
  anim(*root).update(0.25f);
  EXPECT_EQ(body->transform().localPosition(), (eng::Vec3{0.5f, 1, 5})) << "z kept from 2 values";
  EXPECT_EQ(arm->transform().localRotation(), 0) << "a step track holds its key";
  EXPECT_NEAR(body->transform().localScale().x, 1.5f, 1e-6f);
  EXPECT_NEAR(body->transform().localScale().z, 1.25f, 1e-6f);
  EXPECT_NEAR(bodySprite->color.r, 0.75f, 1e-6f);
  EXPECT_NEAR(bodySprite->color.a, 0.875f, 1e-6f) << "a colour of 3 values is opaque";
  EXPECT_NEAR(self->color.a, 0.75f, 1e-6f);
  EXPECT_EQ(self->color.r, 1) << "alpha leaves the rest of the colour";
  EXPECT_EQ(bodySprite->sprite, "hero_a");
  EXPECT_FALSE(flash->activeSelf());

  // Now at 0.75 s, past the step keys at 0.5 s and the sprite key at 0.6 s.
  anim(*root).update(0.5f);
  EXPECT_EQ(arm->transform().localRotation(), 90);
  EXPECT_EQ(bodySprite->sprite, "hero_b");
  EXPECT_TRUE(flash->activeSelf());

  anim(*root).update(5);  // past the end of a clip that does not loop: it holds the last pose
  EXPECT_EQ(body->transform().localPosition(), (eng::Vec3{2, 4, 5}));
  EXPECT_EQ(self->color.a, 0);
}

TEST_F(Clips, AMissingPathOrTargetIsWarnedOnceAndSkipped) {
  world().destroy(*arm);
  // The frame lets the destruction take effect and plays the clip with Arm gone.
  te.step(1);
  root->getComponent<eng::Animator>()->play("show");
  anim(*root).update(0.5f);
  // Played a second time to show that restarting the state does not repeat the warning.
  anim(*root).play("show");
  anim(*root).update(0.5f);
  EXPECT_EQ(te.logs().count("animates \"Body/Arm\", which is missing"), 1);
  // Half way along x from 0 to 2.
  EXPECT_EQ(body->transform().localPosition().x, 1) << "the other tracks still play";
}

TEST(AnimatorDefinitions, LoadFromTheAnimFolder) {
  namespace fs = std::filesystem;
  eng::testing::LogCapture logs;
  const fs::path saved = eng::resources::root();
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("ft-anim-" + std::to_string(::getpid()));
  fs::create_directories(dir / "anim");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir / "anim" / "door.json") << R"({ // comments are allowed
             "states": [{"name": "shut"}]})";
  eng::resources::setRoot(dir);
  const auto door = eng::AnimatorController::load("door");
  const auto none = eng::AnimatorController::load("absent");
  // Root and folder are restored before the assertions, because a failing ASSERT_TRUE leaves the
  // function at once and later tests would inherit the temporary root.
  eng::resources::setRoot(saved);
  fs::remove_all(dir);
  ASSERT_TRUE(door);
  EXPECT_EQ(door->name(), "door");
  EXPECT_EQ(door->stateIndex("shut"), 0);
  EXPECT_FALSE(none);
  EXPECT_TRUE(logs.contains("resource \"anim/absent\" not found"));
}

}  // namespace
