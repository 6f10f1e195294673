#pragma once
// The locks and cool-downs of the three action buttons (dash, guard, attack) and the on/off
// state of the skill buttons, as one model without widgets: UIManager owns it, feeds it the
// calls of the hero and the frame times, and copies its outputs to the widgets.
//
// Two kinds of timer interlock here. A lock (SetSkillButtonsEnable with a time) counts real
// time, so it runs on while the game is paused or slowed. A cool-down counts floor time
// (scaled frame time × the floor's timeFactor, so a frozen floor freezes it) up to
// dashCooltime or deffenseCooltime; the length passed by the caller is ignored. A cool-down
// that ends restores its button only while no lock is pending, and a lock's end leaves a
// button whose cool-down runs alone.

namespace ui {

enum class ActionButton { Dash = 0, Deffense = 1, Attack = 2 };

// What one action button shows. tint is the image colour factor: 1 usable, 0.5 grey.
struct ActionButtonView {
  bool interactable = true;
  float tint = 1;
  bool overlayShown = false;  // the cool-down (or "disabled") fill image; never for attack
  float fill = 0;             // 0..1 while a cool-down runs
};

class ButtonLocks {
 public:
  static constexpr float kGrey = 0.5f;
  static constexpr float kWhite = 1.0f;

  float dashCooltime = 0.5f;      // floor seconds
  float deffenseCooltime = 1.5f;  // floor seconds

  // enable false locks the buttons, for `time` real seconds when time > 0 (then the opposite
  // state, or only the guard with isWallHit), else until a later call; enable true with time 0
  // unlocks now. A call replaces a pending lock. resetCooltime stops both cool-downs.
  void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit);
  // Ends a pending lock: dash and guard usable, attack and the skill buttons off.
  void SetOnlyDeffenseButton();
  // (Re)starts a cool-down. A guard cool-down restarted while one runs hides both overlays.
  void SetCooltimeDashButton();
  void SetCooltimeDeffenseButton();

  // One frame: realDelta counts towards a lock, floorDelta (scaled delta × timeFactor)
  // towards the cool-downs.
  void Update(float realDelta, float floorDelta);

  // The guard button. Down answers whether the press guards (the button is usable); a press
  // while it is not marks isClickInCooltime. Up answers whether the release started the
  // guard cool-down: only when no press in cool-down marked the hold, no guard cool-down runs
  // and the button is usable.
  bool GuardDown();
  bool GuardUp();
  // Set by a press while locked and by the end of a guard cool-down; cleared by a usable press.
  bool isClickInCooltime = false;

  const ActionButtonView& view(ActionButton b) const { return views_[static_cast<int>(b)]; }
  bool skillButtonsOn() const { return skillButtonsOn_; }
  bool lockPending() const { return lockPending_; }
  float lockLeft() const { return lockPending_ ? lockLeft_ : 0; }
  // The pending lock ends as SetOnlyDeffenseButton (a wall hit).
  bool lockWallHit() const { return lockPending_ && lockWallHit_; }
  bool cooldownRunning(ActionButton b) const;

 private:
  struct Cooldown {
    bool running = false;
    float t = 0;
  };
  ActionButtonView& at(ActionButton b) { return views_[static_cast<int>(b)]; }
  Cooldown& cooldown(ActionButton b) { return b == ActionButton::Dash ? dash_ : guard_; }
  void startCooldown(ActionButton b);
  void advance(ActionButton b, float length, float floorDelta);
  void endLock();

  ActionButtonView views_[3];
  Cooldown dash_, guard_;
  bool skillButtonsOn_ = true;
  bool lockPending_ = false;
  float lockLeft_ = 0;
  bool lockEnable_ = false, lockWallHit_ = false;
};

}  // namespace ui
