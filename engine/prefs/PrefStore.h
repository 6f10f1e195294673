#pragma once
// Named, typed preference entries: the game's only persistent state.
//
// An entry holds an integer (32-bit), a boolean or a text under a text key, and has exactly one
// kind. Reading an absent entry returns the caller's default; reading an entry as another kind
// than it holds also returns the default and logs a warning (once per key and kind).
//
// Every set, delete and committed transaction is written to the back end before the call
// returns. When that write fails (disk full), the store logs an error and keeps reporting what
// is really stored: the failed change is not visible afterwards.
//
// Threading: not thread-safe. Use a store from the main thread only; other threads hand their
// changes to the main thread.

#include "engine/prefs/PrefKind.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  virtual int getInt(std::string_view key, int def = 0) = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual bool getBool(std::string_view key, bool def = false) = 0;
  virtual void setBool(std::string_view key, bool value) = 0;
  virtual std::string getString(std::string_view key, std::string_view def = "") = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  virtual bool hasKey(std::string_view key) = 0;
  // The entry's kind, or nothing when the key is absent.
  virtual std::optional<PrefKind> kindOf(std::string_view key) = 0;
  // Every key, in byte order.
  virtual std::vector<std::string> keys() = 0;

  virtual void deleteKey(std::string_view key) = 0;
  // Removes every entry.
  virtual void deleteAll() = 0;
  // Makes everything written so far durable on the device, beyond a process crash. Changes
  // staged by an open transaction are not written by it.
  virtual void flush() = 0;

  // Runs `body` and commits every change it makes at once: after a crash or a reopen either all
  // of them are stored or none. Inside the body, reads see the body's own changes. When the body
  // throws, none of its changes are kept and the exception propagates.
  //
  // Nested calls are safe: an inner transaction joins the outer one (its changes are committed
  // with the outer's), and an inner body that throws discards only the inner changes.
  //
  // Returns false when the commit failed (logged; nothing of the body is stored). A nested call
  // returns true once its changes joined the outer transaction.
  virtual bool transaction(const std::function<void(PrefStore&)>& body) = 0;

 protected:
  PrefStore() = default;
};

}  // namespace eng
