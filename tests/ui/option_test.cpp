// The options screen: the restore cool-down and its countdown, the two forms and how each
// closes, the switches and the outside links.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/NullAudioDevice.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/core/World.h"
#include "engine/http/UrlOpener.h"
#include "helpers/UIFixture.h"
#include "ui/option/UI_Option.h"

namespace {

using ui::UI_Option;

// Drives the options screen through its public calls and reads the outcome from the widgets of its
// layout, the stored preferences and the world's time scale. A recording link opener is registered
// as a service before the scene starts, so opened links end up in a list that a test can read. The
// lobby form is opened with Show(false), the pause form through Click_Pause, and the two close
// differently. The sound test adds its own device and sound manager and removes the manager again
// before it ends.
class OptionScreen : public testutil::UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    engine.world().setService<eng::http::UrlOpener>(&links);
    start();
  }
  // The world holds the address of links, a member of this class, which is destroyed before the
  // base fixture. Unregistering here keeps the service from pointing at a dead object.
  void TearDown() override { engine.world().setService<eng::http::UrlOpener>(nullptr); }

  UI_Option& option() {
    UI_Option* o = engine.world().findComponent<UI_Option>(true);
    if (!o) {
      ADD_FAILURE() << "no options screen";
      // ADD_FAILURE records the problem but does not leave the function, and there is no object to
      // return a reference to, so the run stops here.
      std::abort();
    }
    return *o;
  }
  eng::GameObject& widget(std::string_view name) {
    eng::GameObject* o = option().layout().object(name);
    if (!o) {
      ADD_FAILURE() << "no widget " << name;
      std::abort();
    }
    return *o;
  }
  // Use it only with labels the layout has, as the result of the lookup is dereferenced at once.
  std::string text(std::string_view name) { return option().layout().label(name)->text(); }
  bool loadEnabled() { return option().layout().button("button_Load")->interactable(); }

  eng::http::RecordingUrlOpener links;
};

TEST(OptionCooltime, MinutesAndSecondsOfWhatIsLeft) {
  // Fractions are cut off, not rounded: 59.5 gives "00:59". Anything above 0 still shows a time,
  // so 0.5 gives "00:00", while 0 and below give an empty text. Minutes do not roll over into
  // hours: 86400 / 60 = 1440.
  const std::pair<double, const char*> cases[] = {
      {125, "02:05"}, {124, "02:04"}, {60, "01:00"}, {59.5, "00:59"},
      {0.5, "00:00"}, {0, ""},        {-3, ""},      {86400, "1440:00"},
  };
  for (const auto& [seconds, shown] : cases)
    EXPECT_EQ(UI_Option::CooltimeText(seconds), shown) << seconds;
}

TEST_F(OptionScreen, TheCountdownRunsDownAndFreesTheRestore) {
  option().Show(false);
  option().GetLoadTimeComplete(eng::Json{{"cooltime", 125}});
  EXPECT_EQ(text("text_LoadCooltime"), "02:05");
  EXPECT_FALSE(loadEnabled());
  engine.stepSeconds(1);
  EXPECT_EQ(text("text_LoadCooltime"), "02:04");
  // 125 - 1 - 123 leaves one second, in which the restore must still be locked.
  engine.stepSeconds(123);
  EXPECT_EQ(text("text_LoadCooltime"), "00:01");
  EXPECT_FALSE(loadEnabled());
  // The extra 0.05 carries the countdown safely past zero, where the text empties and the button
  // is freed.
  engine.stepSeconds(1.05);
  EXPECT_EQ(text("text_LoadCooltime"), "");
  EXPECT_TRUE(loadEnabled());
}

TEST_F(OptionScreen, ACooltimeThatIsMissingOrUnreadableIsAFailure) {
  option().Show(false);
  struct Case {
    const char* what;
    std::optional<eng::Json> data;
    // An empty text also marks the row as a failure: the last check in the loop expects the log
    // entry exactly when nothing is shown.
    const char* shown;
  };
  const Case cases[] = {
      {"no data", std::nullopt, ""},
      {"no member", eng::Json::object(), ""},
      {"a word", eng::Json{{"cooltime", "soon"}}, ""},
      {"negative", eng::Json{{"cooltime", -5}}, ""},
      {"null", eng::Json{{"cooltime", nullptr}}, ""},
      {"a number in text", eng::Json{{"cooltime", "125"}}, "02:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Log and label are wiped for each row, so a message or text left by an earlier one cannot
    // decide the result.
    engine.logs().clear();
    option().layout().label("text_LoadCooltime")->setText("");
    // A number written as text is accepted: "125" counts as 125 seconds and shows "02:05".
    option().GetLoadTimeComplete(c.data);
    EXPECT_EQ(text("text_LoadCooltime"), c.shown);
    EXPECT_EQ(engine.logs().contains("GetLoadTime fail"), std::string(c.shown).empty());
  }
}

TEST_F(OptionScreen, TheLobbyFormClosesAfterItsAnimation) {
  option().Show(false);
  EXPECT_TRUE(widget("obj_OptionButtons").activeSelf());
  EXPECT_FALSE(widget("obj_PauseButtons").activeSelf());
  option().Close();
  // Close only starts the animation; the panel stays active until kCloseDelay has passed, and the
  // 0.05 on top allows for the length of a frame.
  EXPECT_TRUE(widget("panel_OptionMenu").activeSelf());
  engine.stepSeconds(UI_Option::kCloseDelay + 0.05);
  EXPECT_FALSE(widget("panel_OptionMenu").activeSelf());
}

TEST_F(OptionScreen, ThePauseFormClosesAtOnceAndEndsThePause) {
  ui().Click_Pause();
  // The panel changes within the call, but the time scale is read one step later, both when
  // pausing and when releasing.
  engine.step();
  ASSERT_EQ(engine.world().time().timeScale, 0);
  // The pause is the options screen's pause form.
  EXPECT_TRUE(widget("panel_OptionMenu").activeSelf());
  EXPECT_FALSE(widget("obj_OptionButtons").activeSelf());
  EXPECT_TRUE(widget("obj_PauseButtons").activeSelf());
  option().Close();
  EXPECT_FALSE(widget("panel_OptionMenu").activeSelf());
  engine.step();
  EXPECT_EQ(engine.world().time().timeScale, 1);

  // The back key closes it the same way, releasing the pause.
  ui().Click_Pause();
  engine.step();
  ASSERT_EQ(engine.world().time().timeScale, 0);
  ui().OnBackKey();
  EXPECT_FALSE(widget("panel_OptionMenu").activeSelf());
  engine.step();
  EXPECT_EQ(engine.world().time().timeScale, 1);
}

TEST_F(OptionScreen, SwitchesFlipTheirPreferenceAndMarker) {
  option().Show(false);
  ASSERT_TRUE(widget("obj_BGM_On").activeSelf());
  option().Click_BGM();
  EXPECT_FALSE(keys().get(core::keys::BGM));
  EXPECT_FALSE(widget("obj_BGM_On").activeSelf());
  option().Click_SFX();
  option().Click_Vibe();
  EXPECT_FALSE(keys().get(core::keys::SFX));
  EXPECT_FALSE(keys().get(core::keys::Vibe));
  // This switch has no "On" object like the others; its state shows in the name of the checkbox
  // sprite.
  EXPECT_EQ(option().layout().image("image_Checkbox_ShowDamage")->sprite().name, "check");
  option().Click_ShowDamage();
  EXPECT_FALSE(keys().get(core::keys::Show_Damage));
  EXPECT_EQ(option().layout().image("image_Checkbox_ShowDamage")->sprite().name, "bubble_empty");
  // Shown again, every marker follows the store.
  option().Show(false);
  EXPECT_FALSE(widget("obj_SFX_On").activeSelf());
  EXPECT_FALSE(widget("obj_Vibe_On").activeSelf());
}

TEST_F(OptionScreen, LinksOpenTheirSettingsAndHideDuringPvP) {
  option().Show(false);
  option().Click_Vote();
  option().Click_Youtube();
  ASSERT_EQ(links.opened().size(), 2u);
  // The rating link is put together from the application id, while the video link is opened
  // exactly as it is set.
  EXPECT_EQ(links.opened()[0], "market://details?id=" + option().links.applicationId);
  EXPECT_EQ(links.opened()[1], option().links.youtube);
  EXPECT_TRUE(widget("button_Youtube").activeSelf());
  // Set before Show, because the links are hidden when the screen is shown, not when the mode
  // changes.
  gm().isPvPMode = true;
  option().Show(true);
  for (const char* link : {"button_Youtube", "button_Facebook", "button_Rate"})
    EXPECT_FALSE(widget(link).activeSelf()) << link;
}

// The click of the effects switch is heard only when effects are now on.
TEST_F(OptionScreen, SwitchingEffectsOffPlaysNoClick) {
  core::NullAudioDevice device;
  core::SoundClips clips;
  clips.clips = {{"ui_btn_click", 0.2f}, {"ui_popup_open", 0.2f}};
  engine.world().createObject("Sounds").addComponent<core::SoundManager>(&device, clips);
  engine.step();
  core::SoundManager* sound = core::SoundManager::instance();
  ASSERT_NE(sound, nullptr);
  // Counts sources playing at this moment and filters by clip name, so other sounds do not count.
  // No step runs between a press and the count, so a click just started is still playing.
  const auto clicks = [sound] {
    int playing = 0;
    for (const auto& source : sound->audios())
      if (source->isPlaying() && source->clip() && source->clip()->name == "ui_btn_click")
        ++playing;
    return playing;
  };
  option().Show(false);
  ASSERT_TRUE(keys().get(core::keys::SFX));
  // The preference flips before the click is decided: turning effects off is silent, turning them
  // on is heard.
  option().Click_SFX();
  EXPECT_FALSE(keys().get(core::keys::SFX));
  EXPECT_EQ(clicks(), 0) << "effects off: no click";
  option().Click_SFX();
  EXPECT_TRUE(keys().get(core::keys::SFX));
  EXPECT_EQ(clicks(), 1) << "effects on again: the click";
  // The manager was given the address of the local device, so it has to go, with a step to carry
  // the removal out, before device leaves scope.
  engine.world().destroy(sound->gameObject());
  engine.step();
}

}  // namespace
