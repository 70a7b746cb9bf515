#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "http/channel_endpoint.h"
#include "realtime/engine_packet.h"
#include "realtime/realtime_settings.h"
#include "realtime/socket_auth.h"

namespace zumbra::realtime {

class EngineSession;
class WsConnection;

// Where sessions register: the store rooms and the session table.
class SessionOwner {
 public:
  virtual ~SessionOwner() = default;
  virtual void join_room(const std::string& store_id,
                         const std::shared_ptr<EngineSession>& session) = 0;
  virtual void leave_room(const std::string& store_id, const EngineSession* session) = 0;
  virtual void forget(const EngineSession& session) = 0;
};

// One Engine.IO session (long-polling, possibly upgraded to WebSocket) and
// the console on its default namespace. State is guarded by one mutex; the
// transports' I/O runs on their own executors.
class EngineSession : public std::enable_shared_from_this<EngineSession> {
 public:
  using Reply = http::ChannelEndpoint::Reply;

  EngineSession(std::string sid, std::string client_address, boost::asio::any_io_executor executor,
                const RealtimeSettings& settings, const SocketAuthenticator& authenticator,
                SessionOwner& owner);

  const std::string& sid() const { return sid_; }
  const std::string& client_address() const { return client_address_; }

  // The handshake request is answered with the open packet.
  void start_polling(Reply handshake_reply);
  void start_websocket(const std::shared_ptr<WsConnection>& ws);

  void on_poll(Reply reply);
  void on_post(const std::string& body, Reply reply);
  // A WebSocket that asks to take this polling session over.
  void on_upgrade_probe(const std::shared_ptr<WsConnection>& ws);

  // Sends an already encoded Engine.IO message if a console is connected.
  void emit(const std::string& encoded_message);
  void close(std::string_view reason);

 private:
  enum class Mode { kPolling, kUpgrading, kWebSocket, kClosed };

  void handle_packet(const EnginePacket& packet);
  void handle_socket_message(const std::string& data);
  void handle_connect(const std::string& nsp, const nlohmann::json& auth);
  void leave_namespace();
  void send(std::string encoded);
  void flush_poll();
  void on_ws_message(const WsConnection& from, const std::string& text);
  void on_ws_closed(const WsConnection& from);
  void arm_ping(std::chrono::milliseconds after);
  void arm_member_timer();
  void on_ping_timer();
  void on_member_timer();
  bool still_allowed(std::int64_t now_ms) const;
  void close_locked(std::string_view reason, bool tell_peer);

  const std::string sid_;
  const std::string client_address_;
  const RealtimeSettings& settings_;
  const SocketAuthenticator& authenticator_;
  SessionOwner& owner_;

  std::mutex mutex_;
  Mode mode_ = Mode::kPolling;
  std::optional<Reply> pending_poll_;
  std::vector<std::string> outbox_;
  std::shared_ptr<WsConnection> ws_;
  std::shared_ptr<WsConnection> probe_;
  boost::asio::steady_timer ping_timer_;
  boost::asio::steady_timer member_timer_;
  bool awaiting_pong_ = false;
  std::optional<Member> member_;
};

}  // namespace zumbra::realtime
