#include "ui/MainSceneUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/UIManager.h"
#include "ui/UIManagerDisplay.h"

namespace ui {

void BuildMainSceneUI(eng::World& world) {
  eng::GameObject& object = world.createObject("UIManager");
  UIManager& manager = object.addComponent<UIManager>();
  // On UIManager's object, so a second UIManager takes its display away with it.
  object.addComponent<UIManagerDisplay>();
  eng::GameObject& badge = world.createObject("Main_Chest_Badge", &object);
  badge.setActive(false);
  manager.obj_Main_Chest_Badge = &badge;
  eng::GameObject& notice = world.createObject("Popup_Update_Notice_Talent", &object);
  notice.setActive(false);
  manager.obj_Popup_Update_Notice_Talent = &notice;
}

}  // namespace ui
