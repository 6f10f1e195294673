#pragma once
// Runs one task of a worker thread: an exception it throws is logged under the worker's name and
// stops there, so the worker goes on with its next task.

#include <functional>
#include <string_view>

namespace eng::thread {

void runTask(std::string_view workerName, const std::function<void()>& task);

}  // namespace eng::thread
