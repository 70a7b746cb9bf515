#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "realtime/publisher.h"

struct pg_conn;

namespace zumbra::realtime {

// Several instances on one PostgreSQL database hear each other's writes: a
// publish is delivered here at once and sent as a NOTIFY; a dedicated
// connection LISTENs and delivers what the other instances sent. Our own
// notifications come back too and are recognised by the sending backend.
class PgRelay final : public Publisher {
 public:
  PgRelay(std::string database_url, Publisher& local);
  ~PgRelay() override;

  PgRelay(const PgRelay&) = delete;
  PgRelay& operator=(const PgRelay&) = delete;

  void publish(const std::string& store_id, Event event) override;

 private:
  void listen_loop();
  bool ensure_sender();

  const std::string database_url_;
  Publisher& local_;
  std::mutex sender_mutex_;
  pg_conn* sender_ = nullptr;
  std::atomic<int> sender_backend_pid_{0};
  std::atomic<bool> stopping_{false};
  std::thread listener_;
};

}  // namespace zumbra::realtime
