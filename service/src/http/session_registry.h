#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zumbra::http {

class HttpSession;

// Knows the open connections so shutdown can reach them, and tells the
// server when the last one has gone.
class SessionRegistry {
 public:
  void add(const std::shared_ptr<HttpSession>& session);
  void remove(const HttpSession* session);
  void stop_all_when_idle();
  // Called once no session is left (immediately if none is open).
  void on_empty(std::function<void()> callback);
  void forget_on_empty();

 private:
  std::mutex mutex_;
  std::unordered_map<const HttpSession*, std::weak_ptr<HttpSession>> sessions_;
  std::function<void()> on_empty_;
};

}  // namespace zumbra::http
