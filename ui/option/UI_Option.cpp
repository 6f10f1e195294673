/*
 * Drives one panel that serves as both the option menu and the pause menu, along with its toggles,
 * links, credits and cloud backup. onBuilt connects the buttons once and remembers which labels
 * have language keys; each Show then refreshes texts and markers from the language table and the
 * stored preferences. A successful save starts a chain of requests, save time and then load time,
 * whose final reply feeds the countdown that keeps the Load button disabled. Widgets are looked up
 * by name at each use, and one the layout lacks is skipped.
 */
#include "ui/option/UI_Option.h"

#include <cmath>

#include "Permission/PermissionButton.h"
#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/save/SaveLoadManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/http/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Indexed by the checkbox state: 0 is off, 1 is on.
const char* const kCheckboxSprites[2] = {"bubble_empty", "check"};

}  // namespace

// Reads the link settings field by field. A missing document, or one that is not an object, gives
// the default Links, and a missing or non-string entry leaves just that field at its default, so
// one bad entry does not cost the others.
UI_Option::Links UI_Option::Links::load() {
  Links l;
  const std::optional<eng::Json> doc = eng::resources::loadJson("settings/links");
  if (!doc || !doc->is_object()) return l;
  auto read = [&doc](const char* name, std::string& out) {
    if (auto it = doc->find(name); it != doc->end() && it->is_string())
      out = it->get<std::string>();
  };
  read("youtube", l.youtube);
  read("facebook", l.facebook);
  read("moreGames", l.moreGames);
  read("applicationId", l.applicationId);
  return l;
}

// Takes only member functions without arguments; buttons that need an argument or another object's
// method get their own lambda in onBuilt.
void UI_Option::wire(const char* button, void (UI_Option::*action)()) {
  if (eng::ui::Button* b = layout().button(button))
    b->onClick().addListener(*this, [this, action] { (this->*action)(); });
}

void UI_Option::onBuilt(const LayoutDef& def) {
  // Keeps name and key pairs because the layout definition is only passed in here, while Show
  // needs the keys again at each opening.
  for (const WidgetDef& w : def.widgets)
    if (!w.textKey.empty()) keyedLabels_.emplace_back(w.name, w.textKey);
  wire("button_BGM", &UI_Option::Click_BGM);
  wire("button_SFX", &UI_Option::Click_SFX);
  wire("button_Vibe", &UI_Option::Click_Vibe);
  wire("button_ShowDamage", &UI_Option::Click_ShowDamage);
  wire("button_Youtube", &UI_Option::Click_Youtube);
  wire("button_Facebook", &UI_Option::Click_Facebook);
  wire("button_Rate", &UI_Option::Click_Vote);
  wire("button_MoreGames", &UI_Option::Click_MoreGames);
  wire("button_Save", &UI_Option::Click_Save);
  wire("button_Load", &UI_Option::Click_Load);
  wire("button_Option_Close", &UI_Option::Close);
  wire("button_Option_Resume", &UI_Option::Close);
  if (eng::ui::Button* b = layout().button("button_ExitTower"))
    b->onClick().addListener(*this, [] {
      if (UIManager* manager = UIManager::instance()) manager->Click_ExitTower();
    });
  if (eng::ui::Button* b = layout().button("button_Credits"))
    b->onClick().addListener(*this, [this] { Click_Credits(true); });
  if (eng::ui::Button* b = layout().button("button_Credits_Close"))
    b->onClick().addListener(*this, [this] { Click_Credits(false); });
  // The consent popup tells players they can change their answers here.
  if (eng::GameObject* o = layout().object("button_Permission"))
    o->addComponent<Quorvex::PermissionButton>();
  setLabelText("text_LoadCooltime", "");
}

void UI_Option::setLabelText(const char* name, const std::string& value) {
  if (eng::ui::Label* l = layout().label(name)) l->setText(value);
}

// Without a language manager the key itself is returned, so a label shows "OPTION" or the like
// instead of staying blank.
std::string UI_Option::text(const char* key) const {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : std::string(key);
}

void UI_Option::play(const char* clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

void UI_Option::setMarker(const char* name, bool on) {
  if (eng::GameObject* o = layout().object(name)) o->setActive(on);
}

void UI_Option::setCheckbox(bool on) {
  if (eng::ui::Image* i = layout().image("image_Checkbox_ShowDamage"))
    i->setSprite(eng::Sprite(kCheckboxSprites[on ? 1 : 0]));
}

// Sets the button's input state and its picture's tint together, so a Load button that takes no
// taps also looks grey.
void UI_Option::setLoadButton(bool enabled) {
  if (eng::ui::Button* b = layout().button("button_Load")) b->setInteractable(enabled);
  if (eng::ui::Image* i = layout().image("button_Load"))
    i->setColor(enabled ? eng::Color::white() : kGrey);
}

void UI_Option::Show(bool isPause) {
  play("ui_popup_open");
  // A close still waiting out its delay would otherwise hide the panel that is being opened here.
  stopSequence(closing_);
  if (eng::GameObject* panel = layout().object("panel_OptionMenu")) {
    panel->setActive(true);
    panel->transform().setLocalScale({1, 1, 1});
  }
  // Looks the texts up again at each opening, so a language changed since the last one takes
  // effect. The title is set after this loop because its key depends on the form shown.
  for (const auto& [name, key] : keyedLabels_)
    setLabelText(name.c_str(), text(key.c_str()));
  setLabelText("text_Title", text(isPause ? "PAUSE" : "OPTION"));
  // Exactly one of the two button groups is visible, chosen by isPause.
  setMarker("obj_OptionButtons", !isPause);
  setMarker("obj_PauseButtons", isPause);
  core::ManagerPrefs access("UI_Option");
  const core::Prefs p = access.prefs(world());
  setMarker("obj_BGM_On", p.get(core::keys::BGM));
  setMarker("obj_SFX_On", p.get(core::keys::SFX));
  setMarker("obj_Vibe_On", p.get(core::keys::Vibe));
  const core::GameManager* gm = core::GameManager::instance();
  // Without a game manager this counts as not PvP, and the three link buttons stay visible.
  const bool pvp = gm && gm->isPvPMode;
  for (const char* link : {"button_Youtube", "button_Facebook", "button_Rate"})
    setMarker(link, !pvp);
  setCheckbox(p.get(core::keys::Show_Damage));
}

// Has two paths, chosen by the current time scale rather than by the isPause that Show received:
// with time running the panel hides after kCloseDelay, with time stopped it hides at once and the
// run is resumed.
void UI_Option::Close() {
  play("ui_popup_close");
  eng::GameObject* panel = layout().object("panel_OptionMenu");
  if (world().time().timeScale != 0) {
    // A second tap during the delay replaces the pending close, so one at most is waiting and the
    // delay starts over.
    stopSequence(closing_);
    closing_ = startSequence(CloseLater());
    return;
  }
  // The pause form: back to the run at once, and the display's pause request ends.
  if (panel) {
    panel->setActive(false);
    panel->transform().setLocalScale({1, 1, 1});
  }
  if (UIManager* manager = UIManager::instance()) manager->Click_Resume();
}

eng::Sequence UI_Option::CloseLater() {
  co_await eng::wait::seconds(kCloseDelay);
  // Looked up after the wait, not before it, since the panel may have gone in the meantime.
  if (eng::GameObject* panel = layout().object("panel_OptionMenu")) {
    panel->setActive(false);
    panel->transform().setLocalScale({1, 1, 1});
  }
}

void UI_Option::Click_BGM() {
  core::ManagerPrefs access("UI_Option");
  const core::Prefs p = access.prefs(world());
  const bool wasOn = p.get(core::keys::BGM);
  p.set(core::keys::BGM, !wasOn);
  setMarker("obj_BGM_On", !wasOn);
  // Passes the old state: music that was on must now be muted, so wasOn is exactly the mute flag.
  if (core::SoundManager* s = core::SoundManager::instance()) s->MuteBGM(wasOn);
  play("ui_btn_click");
}

void UI_Option::Click_SFX() {
  core::ManagerPrefs access("UI_Option");
  const core::Prefs p = access.prefs(world());
  const bool on = !p.get(core::keys::SFX);
  p.set(core::keys::SFX, on);
  setMarker("obj_SFX_On", on);
  play("ui_btn_click");  // heard only when effects are now on
}

void UI_Option::Click_Vibe() {
  core::ManagerPrefs access("UI_Option");
  const core::Prefs p = access.prefs(world());
  const bool on = !p.get(core::keys::Vibe);
  p.set(core::keys::Vibe, on);
  setMarker("obj_Vibe_On", on);
  play("ui_btn_click");
}

void UI_Option::Click_ShowDamage() {
  core::ManagerPrefs access("UI_Option");
  const core::Prefs p = access.prefs(world());
  const bool on = !p.get(core::keys::Show_Damage);
  p.set(core::keys::Show_Damage, on);
  setCheckbox(on);
}

void UI_Option::openLink(const std::string& url) {
  play("ui_btn_click");
  // An empty address means the setting is absent; the click is still heard, but only a warning is
  // logged and nothing is opened.
  if (url.empty()) {
    eng::log::warning("UI_Option: no address for this link in the settings");
    return;
  }
  eng::http::openUrl(world(), url);
}

void UI_Option::Click_Youtube() {
  openLink(links.youtube);
}
void UI_Option::Click_Facebook() {
  openLink(links.facebook);
}
void UI_Option::Click_MoreGames() {
  openLink(links.moreGames);
}
void UI_Option::Click_Vote() {
  // With no application id the address stays empty, so openLink takes its warning path instead of
  // opening a store page with a blank id.
  openLink(links.applicationId.empty() ? std::string()
                                       : "market://details?id=" + links.applicationId);
}

void UI_Option::Click_Credits(bool isShow) {
  play("ui_btn_click");
  setMarker("obj_Credits", isShow);
}

void UI_Option::Click_Save() {
  UIManager* manager = UIManager::instance();
  if (!manager) return;
  // The request is made from the callback handed to the popup, not by the tap itself, and the
  // backup manager is looked up only when that callback runs.
  manager->ShowPopup(text("SAVE_POPUP_MESSAGE"), [this] {
    if (core::SaveLoadManager* backup = core::SaveLoadManager::instance())
      backup->RequestSave([this](const std::optional<eng::Json>&) { Save_Complate(); },
                          [this] { Save_Fail(); });
  });
}

void UI_Option::Click_Load() {
  UIManager* manager = UIManager::instance();
  if (!manager) return;
  manager->ShowPopup(text("LOAD_POPUP_MESSAGE"), [this] {
    if (core::SaveLoadManager* backup = core::SaveLoadManager::instance())
      backup->RequestLoad([this](const std::optional<eng::Json>&) { Load_Complate(); },
                          [this] { Load_Fail(); });
  });
}

void UI_Option::Save_Complate() {
  eng::log::info("Save complete.");
  if (UIManager* manager = UIManager::instance()) manager->ShowPopupMessage(text("SAVE_COMPLETE"));
  // Ends a countdown left from an earlier save before the new times are requested, so it can no
  // longer write the label or enable Load in the meantime.
  stopAllSequences();
  if (core::SaveLoadManager* backup = core::SaveLoadManager::instance())
    backup->RequestGetSaveTime(
        [this](const std::optional<eng::Json>& data) { GetSaveTimeComplete(data); },
        [this] { GetSaveTimeFail(); });
}

void UI_Option::Save_Fail() {
  eng::log::info("Save fail.");
  if (UIManager* manager = UIManager::instance()) manager->ShowPopupMessage(text("SAVE_FAIL"));
}

// The reply's content is not used; its arrival is just the signal to ask for the load time, the
// next link of the chain.
void UI_Option::GetSaveTimeComplete(const std::optional<eng::Json>& data) {
  (void)data;
  eng::log::info("GetSaveTime complete");
  if (core::SaveLoadManager* backup = core::SaveLoadManager::instance())
    backup->RequestGetLoadTime(
        [this](const std::optional<eng::Json>& reply) { GetLoadTimeComplete(reply); },
        [this] { GetLoadTimeFail(); });
}

void UI_Option::GetSaveTimeFail() {
  eng::log::info("GetSaveTime fail");
  setLabelText("text_LoadCooltime", "");
  setLoadButton(false);
}

void UI_Option::GetLoadTimeComplete(const std::optional<eng::Json>& data) {
  // A cool-down the reply lacks or cannot be read goes to the failure: nothing is guessed.
  const eng::Json* value = nullptr;
  if (data)
    if (const auto it = data->find("cooltime"); it != data->end()) value = &*it;
  // -1 marks a value that could not be read, and every negative number is rejected below. A number
  // and a numeric string are both accepted, so 90 and "90" give the same countdown.
  double seconds = -1;
  if (value && value->is_number()) {
    seconds = value->get<double>();
  } else if (value && value->is_string()) {
    const std::string& s = value->get_ref<const std::string&>();
    char* end = nullptr;
    seconds = std::strtod(s.c_str(), &end);
    // The whole string must be consumed: "90" passes, while "90s" stops at the s and is refused,
    // as is an empty string.
    if (s.empty() || end != s.c_str() + s.size()) seconds = -1;
  }
  // The finite check is needed besides the sign check because strtod also accepts "inf" and "nan";
  // an infinite value would keep the countdown from ever ending.
  if (!std::isfinite(seconds) || seconds < 0) {
    GetLoadTimeFail();
    return;
  }
  eng::log::info("GetLoadTime complete");
  eng::log::info("Cooltime ==== {0}", seconds);
  StartCountdown(seconds);
}

void UI_Option::GetLoadTimeFail() {
  eng::log::info("GetLoadTime fail");
}

void UI_Option::StartCountdown(double seconds) {
  // Two countdowns at once would both write the same label, and the shorter one would enable Load
  // too early.
  stopSequence(countdown_);
  countdown_ = startSequence(Countdown(seconds));
}

std::string UI_Option::CooltimeText(double remaining) {
  // Written as a negated comparison so that NaN also gives an empty text, as zero and negative
  // values do.
  if (!(remaining > 0)) return {};
  // Minutes are not split into hours. For 125.7 seconds this gives 2 minutes and floor(5.7) = 5
  // seconds, "02:05"; 3600 gives "60:00".
  const auto minutes = static_cast<long long>(std::floor(remaining / 60));
  const auto secs =
      static_cast<long long>(std::floor(remaining - 60.0 * static_cast<double>(minutes)));
  return eng::format("{0:D2}:{1:D2}", minutes, secs);
}

eng::Sequence UI_Option::Countdown(double remaining) {
  setLoadButton(false);
  // The label is written before each wait, so the first value appears without delay. Starting from
  // 2.5 it shows "00:02", "00:01" and "00:00", and Load is enabled after the third wait; starting
  // from 0 the loop is skipped and Load is enabled without waiting.
  while (remaining > 0) {
    setLabelText("text_LoadCooltime", CooltimeText(remaining));
    remaining -= 1;
    co_await eng::wait::seconds(1);
  }
  setLabelText("text_LoadCooltime", "");
  setLoadButton(true);
}

void UI_Option::Load_Complate() {
  eng::log::info("Load complete.");
  // The service records the restore; the backup client then restores and reloads "Main".
  if (core::SaveLoadManager* backup = core::SaveLoadManager::instance())
    backup->RequestSetLoadTime(nullptr, nullptr);
}

void UI_Option::Load_Fail() {
  eng::log::info("Load fail.");
}

}  // namespace ui
