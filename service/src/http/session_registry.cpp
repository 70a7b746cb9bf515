/*
 * Tracks live sessions by address in a map of weak pointers under one mutex, so shutdown can reach
 * sessions without keeping them alive. It also holds a one-shot callback that fires when the map
 * empties.
 */
#include "http/session_registry.h"

#include <vector>

#include "http/session.h"

namespace zumbra::http {

void SessionRegistry::add(const std::shared_ptr<HttpSession>& session) {
  std::lock_guard lock(mutex_);
  sessions_.emplace(session.get(), session);
}

void SessionRegistry::remove(const HttpSession* session) {
  std::function<void()> callback;
  {
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
    // The callback is taken out under the lock and run after unlocking. It runs at most once, on
    // the thread that removed the last session.
    if (sessions_.empty() && on_empty_) callback = std::exchange(on_empty_, nullptr);
  }
  if (callback) callback();
}

void SessionRegistry::stop_all_when_idle() {
  std::vector<std::shared_ptr<HttpSession>> alive;
  {
    std::lock_guard lock(mutex_);
    for (auto& [key, weak] : sessions_) {
      // lock() fails for a session already being destroyed whose remove has not run yet.
      if (auto session = weak.lock()) alive.push_back(std::move(session));
    }
  }
  // stop_when_idle is called outside the lock, so no session code runs while the mutex is held.
  for (auto& session : alive) session->stop_when_idle();
}

void SessionRegistry::on_empty(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    if (!sessions_.empty()) {
      on_empty_ = std::move(callback);
      return;
    }
  }
  // With no session open, the callback runs at once on the caller's thread.
  callback();
}

void SessionRegistry::forget_on_empty() {
  std::lock_guard lock(mutex_);
  on_empty_ = nullptr;
}

}  // namespace zumbra::http
