/*
 * Holds the process-wide identity and, when it is replaced, searches for the data folder again and
 * resets the resource root.
 */
#include "engine/core/AppIdentity.h"

#include <utility>

#include "engine/core/Resources.h"

namespace eng {
namespace {

AppIdentity& current() {
  static AppIdentity identity;
  return identity;
}

}  // namespace

void setAppIdentity(AppIdentity identity) {
  current() = std::move(identity);
  resources::setRoot(resources::search());
}

const AppIdentity& appIdentity() {
  return current();
}

}  // namespace eng
