#pragma once
// Mixin for components that react to physics contacts. A component deriving from it receives the
// contacts of every collider on its object, and of the colliders attached to a body on its object.
// Calls come after the physics step, never inside it, once per contact that begins or ends.
// Solid pairs raise onContactBegin/End; a pair where either side is a trigger raises
// onTriggerEnter/Exit. Components that are disabled still receive them (a reaction may enable
// them); components of inactive or destroyed objects do not.

namespace eng {

class Collider;

class ContactReceiver {
 public:
  virtual ~ContactReceiver() = default;
  virtual void onContactBegin(Collider& other) { (void)other; }
  virtual void onContactEnd(Collider& other) { (void)other; }
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  virtual void onTriggerExit(Collider& other) { (void)other; }
};

}  // namespace eng
