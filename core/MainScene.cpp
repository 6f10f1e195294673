#include "core/MainScene.h"

#include <memory>

#include "core/AudioDevice.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/LocalGamesService.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/quests/QuestListData.h"
#include "core/quests/QuestManager.h"
#include "core/restore/RestoreManager.h"
#include "core/save/SaveLoadManager.h"
#include "core/talents/TalentManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace core {
namespace {

constexpr int kPlayableTowers = 5;

void addGameManager(eng::World& world) {
  eng::GameObject& object = world.createObject("GameManager");
  GameManager& gm = object.addComponent<GameManager>();
  gm.maxTowerCount = kPlayableTowers;
  gm.iPhoneXCameraOrthoSize = 6;
  gm.iPadCameraOrthoSize = 4;

  // The lobby hero and its falling-in variant; the hero gives them their looks.
  eng::GameObject& mainHero = world.createObject("MainHero");
  eng::GameObject& fallHero = world.createObject("FallHero");
  fallHero.setActive(false);
  gm.obj_MainHero = &mainHero;
  gm.obj_FallHero = &fallHero;

  const GamesServiceSettings settings = GamesServiceSettings::load();
  gm.leaderboardId = settings.leaderboardId;
  if (eng::PrefStore* store = world.prefs())
    gm.setGamesService(std::make_unique<LocalGamesService>(settings, *store));
  else
    eng::log::warning("no preference store; the games service is off");
}

// The application may replace the backup settings (a command-line address) by a world service.
void addSaveLoadManager(eng::World& world) {
  const BackupSettings* given = world.service<BackupSettings>();
  std::string why;
  std::optional<std::vector<SaveData>> list = loadBackupList(&why);
  if (!list) eng::log::error("backup list: {}", why);
  world.createObject("SaveLoadManager")
      .addComponent<SaveLoadManager>(std::move(list), given ? *given : BackupSettings::load());
}

}  // namespace

void buildMainScene(eng::World& world) {
  // A second JsonManager removes its whole object, so it sits on one of its own.
  world.createObject("JsonManager").addComponent<JsonManager>();
  // The application binds the engine's audio output; tests and tools get a silent device.
  world.createObject("SoundManager").addComponent<SoundManager>(world.service<AudioDevice>());
  world.createObject("PoolManager").addComponent<PoolManager>(PoolData::load());
  DataManager& data = world.createObject("DataManager").addComponent<DataManager>();
  data.loadResource("tuning/DataManager");
  addGameManager(world);
  world.createObject("InventoryManager").addComponent<InventoryManager>();
  // Like JsonManager, a later RestoreManager removes its whole object and the first one stays.
  world.createObject("RestoreManager").addComponent<RestoreManager>();
  world.createObject("QuestManager").addComponent<QuestManager>(LoadQuestList());
  world.createObject("TalentManager").addComponent<TalentManager>(LoadTalentList());
  addSaveLoadManager(world);
}

}  // namespace core
