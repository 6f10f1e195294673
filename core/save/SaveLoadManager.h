#pragma once
// The cloud backup of the game's state: uploads a snapshot of the preference entries the backup
// list names, restores one (and reloads scene "Main"), and reads the times the service keeps
// (the last backup, the cool-down until the next restore). The player is identified by the
// games service's user id while signed in; not signed in, a request shows "PLEASE_LOGIN_ANDROID"
// and sends nothing.
//
// Every request that is sent ends in exactly one callback, in a later frame: completeEvent with
// the reply's data (or none) or failedEvent (see BackupReply.h). A restore checks the whole
// snapshot before it changes anything, so a bad one leaves the store as it was.
//
// The address rule of the engine's client holds here too: https, or plain http to this machine.
// The service has no per-user token: anyone who knows a player's id can read or replace that
// player's backup.
//
// Created with scene "Main"; the first one is `instance()`. A restore reloads the scene, which
// ends the other running requests of the manager (their callbacks never run).

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagerInstance.h"
#include "core/ManagerPrefs.h"
#include "core/save/BackupSettings.h"
#include "core/save/SaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Json.h"
#include "engine/core/Sequence.h"

namespace core {

struct StagedRestore;

class SaveLoadManager : public eng::Component {
 public:
  using SaveData = core::SaveData;
  using CompleteEvent = std::function<void(const std::optional<eng::Json>&)>;
  using FailedEvent = std::function<void()>;

  static SaveLoadManager* instance() { return instance_.get(); }
  // True between a restore's write and the reload of "Main": the managers then skip their
  // quit-time saves, which would write the state the restore just replaced.
  static bool isReloadPending() {
    const SaveLoadManager* m = instance();
    return m && m->reloadPending_;
  }

  // `list` is the backup list; nothing (bad data) turns backups off: every request fails.
  explicit SaveLoadManager(std::optional<std::vector<SaveData>> list,
                           BackupSettings settings = BackupSettings::load());

  // Address formats, {0} the user id: the base address followed by the settings' paths.
  std::string url;
  std::string urlSave;
  std::string urlLoad;
  std::vector<SaveData> arrSaveData;

  // The games service's user id while signed in, else empty.
  std::string loginID() const;

  // The snapshot of the current store; empty when it cannot be made (logged).
  std::string GetSaveData();
  // Restores a snapshot: checks it whole, writes it in one transaction, reloads the quests and
  // then scene "Main". False (store unchanged, nothing reloaded) when it is not valid.
  bool SetSaveData(std::string_view data);

  // Each returns the running request, or an empty handle when nothing was sent.
  eng::SequenceHandle RequestSave(CompleteEvent completeEvent, FailedEvent failedEvent);
  eng::SequenceHandle RequestLoad(CompleteEvent completeEvent, FailedEvent failedEvent);
  eng::SequenceHandle RequestGetSaveTime(CompleteEvent completeEvent, FailedEvent failedEvent);
  // Runs on an object of its own that outlives a reload of "Main", so the record of a restore
  // reaches the service although the scene reloads at once; its callbacks run only while this
  // manager exists.
  eng::SequenceHandle RequestSetLoadTime(CompleteEvent completeEvent, FailedEvent failedEvent);
  eng::SequenceHandle RequestGetLoadTime(CompleteEvent completeEvent, FailedEvent failedEvent);

  // The limits of every request.
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{15'000};

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  enum class Kind { Save, Load, GetSaveTime, SetLoadTime, GetLoadTime };
  struct Call {
    Kind kind;
    std::string urlFormat;
    CompleteEvent complete;
    FailedEvent failed;
  };

  eng::SequenceHandle request(Call call);
  // Hosted by this manager, or for SetLoadTime by the courier object; `owner` reads null once
  // the manager is gone, and then no callback runs.
  static eng::Sequence run(eng::Handle<SaveLoadManager> owner, eng::World* world, Call call,
                           std::string url);
  void showLoginPopup();
  static const char* nameOf(Kind kind);
  // Writes a staged snapshot in one transaction; false (store unchanged) when refused.
  bool commitStaged(const StagedRestore& staged);
  // Reloads the quests from the restored store and then scene "Main".
  void reloadAfterRestore();

  bool reloadPending_ = false;
  bool listValid_ = false;
  ManagerPrefs store_{"SaveLoadManager"};
  static inline ManagerInstance<SaveLoadManager> instance_;
};

}  // namespace core
