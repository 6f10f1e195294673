/*
 * Turns the hooks and messages a component receives into "owner:hook" lines in a journal shared
 * with the test, so one list shows the order across several objects.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testutil {

using Journal = std::shared_ptr<std::vector<std::string>>;
inline Journal makeJournal() {
  return std::make_shared<std::vector<std::string>>();
}

class Recorder : public eng::Cloneable<Recorder> {
 public:
  explicit Recorder(Journal j, std::string label = {})
      : journal_(std::move(j)), label_(std::move(label)) {}
  // Counts every update, while the journal gets a line only for the one that finds this at 0.
  int updates = 0;

  void onMessage(std::string_view m) override { note(std::string("msg:") + std::string(m)); }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    if (updates++ == 0) note("update");
  }
  void onLateUpdate() override {}
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onQuit() override { note("quit"); }

 private:
  void note(const std::string& hook) {
    // Without a label the name is asked for at each note, so a line carries the name the object
    // has at that moment.
    journal_->push_back((label_.empty() ? name() : label_) + ":" + hook);
  }
  Journal journal_;
  std::string label_;
};

}  // namespace testutil
