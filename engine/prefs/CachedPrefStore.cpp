/*
 * Answers reads from the newest open transaction layer down to the cache, and sends writes to the
 * top layer or, with none open, straight through commit. A finished transaction either folds into
 * the one around it or becomes one PrefChangeSet for the back end. A pointer from find or findAs
 * points into that storage, so it must be used before the next write.
 */
#include "engine/prefs/CachedPrefStore.h"

#include "engine/core/Log.h"

#include <set>
#include <utility>

namespace eng {

CachedPrefStore::CachedPrefStore(Entries initial) : cache_(std::move(initial)) {}

int CachedPrefStore::getInt(std::string_view key, int def) {
  const PrefValue* v = findAs(key, PrefKind::Int);
  return v ? std::get<std::int32_t>(*v) : def;
}

void CachedPrefStore::setInt(std::string_view key, int value) {
  // The index names the variant's alternative outright, so no conversion can choose another kind.
  write(key, std::optional<PrefValue>(std::in_place, std::in_place_index<0>, value));
}

bool CachedPrefStore::getBool(std::string_view key, bool def) {
  const PrefValue* v = findAs(key, PrefKind::Bool);
  return v ? std::get<bool>(*v) : def;
}

void CachedPrefStore::setBool(std::string_view key, bool value) {
  write(key, std::optional<PrefValue>(std::in_place, std::in_place_index<1>, value));
}

std::string CachedPrefStore::getString(std::string_view key, std::string_view def) {
  const PrefValue* v = findAs(key, PrefKind::String);
  return v ? std::get<std::string>(*v) : std::string(def);
}

void CachedPrefStore::setString(std::string_view key, std::string_view value) {
  write(key, std::optional<PrefValue>(std::in_place, std::in_place_index<2>, value));
}

bool CachedPrefStore::hasKey(std::string_view key) {
  return find(key) != nullptr;
}

std::optional<PrefKind> CachedPrefStore::kindOf(std::string_view key) {
  const PrefValue* v = find(key);
  if (!v) return std::nullopt;
  return valueKind(*v);
}

std::vector<std::string> CachedPrefStore::keys() {
  // Replays the layers from oldest to newest over the cached names. The views borrow the stored
  // keys and become strings of their own on return, in sorted order.
  std::set<std::string_view> names;
  for (const auto& entry : cache_)
    names.insert(entry.first);
  for (const Layer& layer : layers_) {
    if (layer.cleared) names.clear();
    for (const auto& [key, value] : layer.entries) {
      if (value) {
        names.insert(key);
      } else {
        names.erase(key);
      }
    }
  }
  return {names.begin(), names.end()};
}

void CachedPrefStore::deleteKey(std::string_view key) {
  write(key, std::nullopt);
}

void CachedPrefStore::deleteAll() {
  if (!layers_.empty()) {
    // Entries staged earlier in this layer are dropped, as the clear comes after them; later
    // writes count on top of it.
    layers_.back().cleared = true;
    layers_.back().entries.clear();
    return;
  }
  PrefChangeSet changes;
  changes.clearAll = true;
  commit(std::move(changes));
}

bool CachedPrefStore::transaction(const std::function<void(PrefStore&)>& body) {
  layers_.emplace_back();
  try {
    body(*this);
  } catch (...) {
    layers_.pop_back();
    throw;
  }
  Layer done = std::move(layers_.back());
  layers_.pop_back();

  if (!layers_.empty()) {
    Layer& outer = layers_.back();
    // A clear inside wipes what the outer level had staged, then the inner entries replace or join
    // what is left. Nothing reaches the back end yet, so even after true the changes still depend
    // on the outer level.
    if (done.cleared) {
      outer.cleared = true;
      outer.entries.clear();
    }
    while (!done.entries.empty()) {
      auto node = done.entries.extract(done.entries.begin());
      outer.entries.insert_or_assign(std::move(node.key()), std::move(node.mapped()));
    }
    return true;
  }

  PrefChangeSet changes;
  changes.clearAll = done.cleared;
  changes.changes.reserve(done.entries.size());
  while (!done.entries.empty()) {
    auto node = done.entries.extract(done.entries.begin());
    changes.changes.push_back({std::move(node.key()), std::move(node.mapped())});
  }
  return commit(std::move(changes));
}

const PrefValue* CachedPrefStore::find(std::string_view key) const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    const auto it = layer->entries.find(key);
    // An entry without a value is a staged delete and hides older layers and the cache; a cleared
    // layer does the same for keys it does not hold.
    if (it != layer->entries.end()) return it->second ? &*it->second : nullptr;
    if (layer->cleared) return nullptr;
  }
  const auto it = cache_.find(key);
  return it != cache_.end() ? &it->second : nullptr;
}

const PrefValue* CachedPrefStore::findAs(std::string_view key, PrefKind kind) {
  const PrefValue* v = find(key);
  if (!v || valueKind(*v) == kind) return v;
  // emplace succeeds once for a key and asked kind, so a read repeated every frame logs one
  // warning.
  if (warnedMismatches_.emplace(std::string(key), kind).second) {
    log::warning("Preference \"{}\" is stored as {} but was read as {}; returning the default", key,
                 prefKindName(valueKind(*v)), prefKindName(kind));
  }
  return nullptr;
}

void CachedPrefStore::write(std::string_view key, std::optional<PrefValue> value) {
  if (!layers_.empty()) {
    layers_.back().entries.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  PrefChangeSet changes;
  changes.changes.push_back({std::string(key), std::move(value)});
  commit(std::move(changes));
}

bool CachedPrefStore::commit(PrefChangeSet changes) {
  if (changes.empty()) return true;
  if (!persist(changes)) return false;
  // The clear comes first because the listed changes were made after it; the other way round would
  // lose them.
  if (changes.clearAll) cache_.clear();
  for (PrefChange& change : changes.changes) {
    if (change.value) {
      cache_.insert_or_assign(std::move(change.key), std::move(*change.value));
    } else {
      cache_.erase(change.key);
    }
  }
  return true;
}

}  // namespace eng
