/*
 * Calls a task and turns what it throws into an error line.
 */
#include "engine/thread/RunTask.h"

#include <exception>

#include "engine/core/Log.h"

namespace eng::thread {

void runTask(std::string_view workerName, const std::function<void()>& task) {
  try {
    // Calling an empty std::function would throw, so it is skipped.
    if (task) task();
  } catch (const std::exception& e) {
    log::error("{}: a task threw: {}", workerName, e.what());
  } catch (...) {
    log::error("{}: a task threw a non-standard exception", workerName);
  }
}

}  // namespace eng::thread
