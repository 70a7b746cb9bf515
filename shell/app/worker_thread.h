#pragma once

#include <cstddef>
#include <functional>

namespace zumbra::app {

// The context is large; building it on its own thread keeps it off the main
// thread's stack.
inline constexpr std::size_t kContextThreadStackBytes = 8 * 1024 * 1024;

enum class WorkerOutcome { kDone, kThreadNotCreated };

// Runs `work` on a new thread with the given stack size and waits for it.
// Exceptions thrown by `work` are carried back and rethrown here.
WorkerOutcome run_on_worker_thread(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace zumbra::app
