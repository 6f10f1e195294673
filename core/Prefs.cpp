#include "core/Prefs.h"

namespace core {

eng::DateTime Prefs::readDate(std::string_view name) const {
  // An absent entry and an unreadable text both mean "never".
  return eng::DateTime::parse(store_->getString(name, ""));
}

eng::DateTime Prefs::get(KeyRef<DateKey> k) const {
  return readDate(k.name);
}

void Prefs::set(KeyRef<DateKey> k, eng::DateTime value) const {
  store_->setString(k.name, value.toStoreText());
}

eng::DateTime Prefs::get(KeyRef<DayKey> k) const {
  return readDate(k.name);
}

void Prefs::setDay(KeyRef<DayKey> k, eng::DateTime now) const {
  store_->setString(k.name, now.toDayBoundaryText());
}

}  // namespace core
