/*
 * Spreads published events across instances through PostgreSQL LISTEN/NOTIFY. publish delivers
 * locally first, then calls pg_notify on a sender connection guarded by sender_mutex_. A
 * background thread owns a separate listening connection, waits on its socket in 200 ms steps, and
 * republishes each decoded notification to the local publisher, skipping those from the sender's
 * own backend. The destructor sets stopping_, which the thread checks between waits, then joins
 * it.
 */
#include "realtime/pg_relay.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>

#include "common/log.h"
#include "realtime/relay_payload.h"

namespace zumbra::realtime {
namespace {

constexpr const char* kChannel = "zumbra_realtime";
constexpr int kPollMillis = 200;
constexpr auto kRetryDelay = std::chrono::seconds(1);

// Null on failure; a failed connection object is still finished.
PGconn* connect(const std::string& url) {
  PGconn* conn = PQconnectdb(url.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    PQfinish(conn);
    return nullptr;
  }
  return conn;
}

bool execute(PGconn* conn, const char* sql) {
  PGresult* result = PQexec(conn, sql);
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  return ok;
}

}  // namespace

// The sender connects before the listener starts, so its backend pid is known for filtering. If
// that connect fails, the pid stays 0.
PgRelay::PgRelay(std::string database_url, Publisher& local)
    : database_url_(std::move(database_url)), local_(local) {
  {
    const std::lock_guard lock(sender_mutex_);
    ensure_sender();
  }
  listener_ = std::thread([this] { listen_loop(); });
}

PgRelay::~PgRelay() {
  stopping_ = true;
  if (listener_.joinable()) listener_.join();
  const std::lock_guard lock(sender_mutex_);
  if (sender_ != nullptr) PQfinish(sender_);
}

// Local delivery happens first and does not depend on the database.
void PgRelay::publish(const std::string& store_id, Event event) {
  local_.publish(store_id, event);
  const std::string payload = encode_relay_payload(store_id, event);
  const std::lock_guard lock(sender_mutex_);
  // A failed notify drops the connection, and the second attempt reconnects.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!ensure_sender()) break;
    const char* values[] = {kChannel, payload.c_str()};
    PGresult* result =
        PQexecParams(sender_, "SELECT pg_notify($1, $2)", 2, nullptr, values, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    if (ok) return;
    // A broken connection is opened afresh once before giving up.
    PQfinish(sender_);
    sender_ = nullptr;
  }
  log_event("warn", "realtime_relay_send_failed", {{"event", std::string(event_name(event))}});
}

bool PgRelay::ensure_sender() {
  if (sender_ != nullptr && PQstatus(sender_) == CONNECTION_OK) return true;
  if (sender_ != nullptr) PQfinish(sender_);
  sender_ = connect(database_url_);
  // The pid is 0 when there is no connection.
  sender_backend_pid_ = sender_ == nullptr ? 0 : PQbackendPID(sender_);
  return sender_ != nullptr;
}

void PgRelay::listen_loop() {
  PGconn* conn = nullptr;
  auto sleep_retry = [this] {
    const auto until = std::chrono::steady_clock::now() + kRetryDelay;
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMillis));
    }
  };
  while (!stopping_) {
    if (conn == nullptr) {
      conn = connect(database_url_);
      // A failed connect or LISTEN waits about 1 s, checking stopping_ every 200 ms, before
      // retrying.
      if (conn == nullptr || !execute(conn, "LISTEN zumbra_realtime")) {
        if (conn != nullptr) PQfinish(conn);
        conn = nullptr;
        log_event("warn", "realtime_relay_listen_failed");
        sleep_retry();
        continue;
      }
    }
    pollfd fd{PQsocket(conn), POLLIN, 0};
    // The 200 ms poll timeout bounds how long stopping_ goes unchecked. A poll error simply loops.
    if (::poll(&fd, 1, kPollMillis) < 0) continue;
    // A read failure drops the connection, and the next pass reconnects and listens again.
    if (PQconsumeInput(conn) == 0) {
      PQfinish(conn);
      conn = nullptr;
      continue;
    }
    while (PGnotify* notice = PQnotifies(conn)) {
      const auto relayed = decode_relay_payload(notice->extra);
      // Our own publishes were delivered when they were made.
      if (relayed && notice->be_pid != sender_backend_pid_) {
        local_.publish(relayed->store_id, relayed->event);
      }
      PQfreemem(notice);
    }
  }
  if (conn != nullptr) PQfinish(conn);
}

}  // namespace zumbra::realtime
