/*
 * Sends the player's preferences to the backup service and restores them from it. Each public
 * Request method fills a Call; request() checks the sign-in and starts run(), which does the
 * sending, reads the reply and ends in a callback. A restore has three steps in a fixed order:
 * stage the text, commit it to the store, then reload the quests and the "Main" scene. Staging
 * comes before any write, so an invalid backup leaves the store as it was.
 */
#include "core/save/SaveLoadManager.h"

#include <utility>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/PopupMessages.h"
#include "core/quests/QuestManager.h"
#include "core/save/BackupReply.h"
#include "core/save/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Url.h"
#include "engine/prefs/PrefStore.h"
#include "engine/util/Format.h"

namespace core {
namespace {

// Hosts the requests that must outlive a reload of "Main" (the record of a restore). Kept across
// scenes; one per world, made on first need.
class BackupCourier : public eng::Component {};

// The search comes first, so later calls share the courier that an earlier one made.
BackupCourier& courierOf(eng::World& world) {
  const auto found = world.findComponents<BackupCourier>(true);
  if (!found.empty()) return *found.front();
  eng::GameObject& object = world.createObject("BackupCourier");
  world.keepAcrossScenes(object);
  return object.addComponent<BackupCourier>();
}

// Drops one slash when both sides have one, so "base/" and "/save" give "base/save". It adds none
// when both lack it.
std::string joinUrl(const std::string& base, const std::string& path) {
  if (!base.empty() && base.back() == '/' && !path.empty() && path.front() == '/')
    return base + path.substr(1);
  return base + path;
}

}  // namespace

// listValid_ remembers whether a list was given at all, since arrSaveData is empty when it was
// not.
SaveLoadManager::SaveLoadManager(std::optional<std::vector<SaveData>> list, BackupSettings settings)
    : url(joinUrl(settings.baseUrl, settings.url)),
      urlSave(joinUrl(settings.baseUrl, settings.urlSave)),
      urlLoad(joinUrl(settings.baseUrl, settings.urlLoad)),
      listValid_(list.has_value()) {
  if (list) arrSaveData = std::move(*list);
}

void SaveLoadManager::onCreate() {
  if (!instance_.claim(*this)) return;
  if (!listValid_) eng::log::warning("SaveLoadManager: no backup list; backups are off");
}

void SaveLoadManager::onDestroy() {
  instance_.release(*this);
}

// An empty result stands for every case without a player: no game manager, no games service, or
// not signed in.
std::string SaveLoadManager::loginID() const {
  const GameManager* gm = GameManager::instance();
  const GamesService* service = gm ? gm->gamesService() : nullptr;
  if (!service || !service->IsSignedIn()) return {};
  return service->UserId();
}

// Returns an empty text when no snapshot can be made; the reason goes to the log.
std::string SaveLoadManager::GetSaveData() {
  std::string why;
  const std::optional<std::string> snapshot =
      makeSnapshot(arrSaveData, store_.store(world()), &why);
  if (!snapshot) {
    eng::log::error("SaveLoadManager: no snapshot: {}", why);
    return {};
  }
  return *snapshot;
}

bool SaveLoadManager::SetSaveData(std::string_view data) {
  std::string why;
  const std::optional<StagedRestore> staged = stageSnapshot(arrSaveData, data, &why);
  if (!staged) {
    eng::log::warning("SaveLoadManager: the backup is not restored: {}", why);
    return false;
  }
  if (!commitStaged(*staged)) return false;
  reloadAfterRestore();
  return true;
}

// A backup of a different length is still restored: missing values read as new and surplus ones
// are ignored, each with a warning. Only a refusal by the store makes this fail.
bool SaveLoadManager::commitStaged(const StagedRestore& staged) {
  if (staged.missingPieces > 0)
    eng::log::warning("SaveLoadManager: the backup is short by {0} values; those keys read as new",
                      staged.missingPieces);
  if (staged.extraPieces > 0)
    eng::log::warning("SaveLoadManager: {0} values past the backup list are ignored",
                      staged.extraPieces);
  // Raised before the store is written and lowered only if the store refuses, so after a
  // successful restore it stays set.
  reloadPending_ = true;
  if (!commitRestore(staged, store_.store(world()))) {
    reloadPending_ = false;
    eng::log::error("SaveLoadManager: the store refused the restore; nothing changed");
    return false;
  }
  return true;
}

void SaveLoadManager::reloadAfterRestore() {
  // The quests in memory take the restored text, and write it back in their own form.
  if (QuestManager* quests = QuestManager::instance()) {
    // Load has to precede Save; the other way round, the old quests in memory would overwrite the
    // restored text.
    quests->Load();
    quests->Save();
  }
  eng::log::info("SaveLoadManager: backup restored; reloading \"Main\"");
  world().loadScene("Main");
}

void SaveLoadManager::showLoginPopup() {
  JsonManager* texts = JsonManager::instance();
  const std::string message =
      texts ? texts->GetLanguageText("PLEASE_LOGIN_ANDROID") : std::string("PLEASE_LOGIN_ANDROID");
  if (PopupMessages* popup = findInterface<PopupMessages>(world()))
    popup->ShowPopupMessage(message);
  else
    eng::log::debug("SaveLoadManager: no popup for \"{}\"", message);
}

const char* SaveLoadManager::nameOf(Kind kind) {
  switch (kind) {
    case Kind::Save:
      return "save";
    case Kind::Load:
      return "load";
    case Kind::GetSaveTime:
      return "save-time";
    case Kind::SetLoadTime:
      return "record-restore";
    case Kind::GetLoadTime:
      return "cool-down";
  }
  return "?";
}

eng::SequenceHandle SaveLoadManager::RequestSave(CompleteEvent completeEvent,
                                                 FailedEvent failedEvent) {
  return request({Kind::Save, url, std::move(completeEvent), std::move(failedEvent)});
}
eng::SequenceHandle SaveLoadManager::RequestLoad(CompleteEvent completeEvent,
                                                 FailedEvent failedEvent) {
  return request({Kind::Load, url, std::move(completeEvent), std::move(failedEvent)});
}
eng::SequenceHandle SaveLoadManager::RequestGetSaveTime(CompleteEvent completeEvent,
                                                        FailedEvent failedEvent) {
  return request({Kind::GetSaveTime, urlSave, std::move(completeEvent), std::move(failedEvent)});
}
eng::SequenceHandle SaveLoadManager::RequestSetLoadTime(CompleteEvent completeEvent,
                                                        FailedEvent failedEvent) {
  return request({Kind::SetLoadTime, urlLoad, std::move(completeEvent), std::move(failedEvent)});
}
eng::SequenceHandle SaveLoadManager::RequestGetLoadTime(CompleteEvent completeEvent,
                                                        FailedEvent failedEvent) {
  return request({Kind::GetLoadTime, urlLoad, std::move(completeEvent), std::move(failedEvent)});
}

// A signed-out player gets the login popup and an empty handle, and no sequence starts. The id is
// encoded so that a slash in it cannot split the path.
eng::SequenceHandle SaveLoadManager::request(Call call) {
  const std::string id = loginID();
  if (id.empty()) {
    showLoginPopup();
    return {};
  }
  std::string address = eng::format(call.urlFormat, eng::http::encodePathSegment(id));
  eng::Handle<SaveLoadManager> owner(this);
  eng::World* w = &world();
  // A sequence on this object would end with it when the scene reloads, so the record of a restore
  // runs on the courier.
  if (call.kind == Kind::SetLoadTime)
    return courierOf(*w).startSequence(run(owner, w, std::move(call), std::move(address)));
  return startSequence(run(owner, w, std::move(call), std::move(address)));
}

// Works through a handle and not through the object, because the manager may be destroyed at any
// wait. After each wait the handle has to be asked again before the manager is used.
eng::Sequence SaveLoadManager::run(eng::Handle<SaveLoadManager> owner, eng::World* world, Call call,
                                   std::string address) {
  const char* what = nameOf(call.kind);
  // The reason is logged in any case, but the callback runs only while the manager exists.
  auto fail = [&owner, &call, what](const std::string& why) {
    eng::log::warning("SaveLoadManager: {0} request failed: {1}", what, why);
    if (owner.get() && call.failed) call.failed();
  };
  // The record of a restore is sent at once: "Main" reloads at the end of this frame.
  if (call.kind != Kind::SetLoadTime) {
    // The wait lets the caller receive its handle before any callback can run. The player may sign
    // out meanwhile, hence the second check.
    co_await eng::wait::nextFrame();
    if (!owner.get()) co_return;
    if (owner->loginID().empty()) {
      owner->showLoginPopup();
      fail("signed out before sending");
      co_return;
    }
  }
  eng::http::HttpClient* client = world->http();
  if (!client) {
    // This kind skipped the wait above, so it waits here to keep its failure callback out of the
    // request call.
    if (call.kind == Kind::SetLoadTime) co_await eng::wait::nextFrame();
    fail("no HTTP client");
    co_return;
  }
  SaveLoadManager* self = owner.get();
  if (!self) co_return;
  eng::http::HttpRequest req{.url = std::move(address),
                             .connectTimeout = self->connectTimeout,
                             .totalTimeout = self->totalTimeout};
  if (call.kind == Kind::Save) {
    if (!self->listValid_) {
      co_await eng::wait::nextFrame();
      fail("no backup list");
      co_return;
    }
    std::string why;
    // Taken after the first wait, so the upload holds the preferences as they are at sending and
    // not as they were at the request.
    const std::optional<std::string> snapshot =
        makeSnapshot(self->arrSaveData, self->store_.store(*world), &why);
    if (!snapshot) {
      co_await eng::wait::nextFrame();
      fail("no snapshot: " + why);
      co_return;
    }
    req.method = eng::http::HttpRequest::Method::PostForm;
    req.form = {{"content", *snapshot}, {"saved_at", world->now().toStoreText()}};
  } else if (call.kind == Kind::SetLoadTime) {
    req.method = eng::http::HttpRequest::Method::PostForm;
  }
  // The same call carries the POST requests; the method set in req decides.
  const auto op = client->get(std::move(req));
  co_await eng::wait::operation(op);

  BackupReply reply = readBackupReply(op->response());
  if (!reply.ok) {
    fail(reply.why);
    co_return;
  }
  // If the manager went away during the transfer, no completion callback runs and a loaded backup
  // is not applied. A record of a restore has reached the service by then all the same.
  self = owner.get();
  if (!self) co_return;
  if (call.kind == Kind::Load) {
    // Only a backup that restores completely counts as loaded: a success without one must not
    // start the service's restore cool-down for nothing.
    const eng::Json* content = nullptr;
    if (reply.data)
      if (const auto it = reply.data->find("content"); it != reply.data->end() && it->is_string())
        content = &*it;
    if (!self->listValid_) {
      fail("no backup list");
      co_return;
    }
    if (!content || content->get_ref<const std::string&>().empty()) {
      fail("the reply holds no backup");
      co_return;
    }
    std::string why;
    const std::optional<StagedRestore> staged =
        stageSnapshot(self->arrSaveData, content->get_ref<const std::string&>(), &why);
    if (!staged) {
      fail("the backup is not valid: " + why);
      co_return;
    }
    // Committed before the completion callback, so a caller told of success can rely on the store
    // holding the backup.
    if (!self->commitStaged(*staged)) {
      fail("the store refused the restore");
      co_return;
    }
    // Runs before the reload, while the manager still exists, so the callback can start the record
    // of this restore from here.
    if (call.complete) call.complete(reply.data);
    // The store is restored whatever the callback did; "Main" reloads from it.
    if (SaveLoadManager* still = owner.get()) {
      still->reloadAfterRestore();
    } else {
      world->loadScene("Main");
    }
    co_return;
  }
  eng::log::info("SaveLoadManager: {0} request complete", what);
  // The data may be empty even on success, so the callback has to check it before reading a
  // member.
  if (call.complete) call.complete(reply.data);
}

}  // namespace core
