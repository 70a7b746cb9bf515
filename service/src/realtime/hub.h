#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "http/channel_endpoint.h"
#include "realtime/engine_session.h"
#include "realtime/publisher.h"
#include "realtime/realtime_settings.h"
#include "realtime/socket_auth.h"

namespace zumbra::realtime {

// The Socket.IO server at /socket.io/: opens sessions, keeps one room per
// store, and delivers every published event to the consoles of that store
// connected to this instance.
class Hub final : public http::ChannelEndpoint, public Publisher, public SessionOwner {
 public:
  Hub(RealtimeSettings settings, SocketAuthenticator authenticator);
  ~Hub() override;

  bool serves(std::string_view path) const override;
  void handle_request(const http::HttpRequest& request, boost::asio::any_io_executor executor,
                      Reply reply) override;
  void accept_websocket(boost::beast::tcp_stream stream, UpgradeRequest upgrade,
                        const http::HttpRequest& request) override;
  void close_all() override;

  void publish(const std::string& store_id, Event event) override;

  void join_room(const std::string& store_id,
                 const std::shared_ptr<EngineSession>& session) override;
  void leave_room(const std::string& store_id, const EngineSession* session) override;
  void forget(const EngineSession& session) override;

 private:
  std::shared_ptr<EngineSession> find(const std::string& sid);
  // Null when the address already holds its share of sessions.
  std::shared_ptr<EngineSession> open_session(const std::string& client_address,
                                              boost::asio::any_io_executor executor);

  const RealtimeSettings settings_;
  const SocketAuthenticator authenticator_;
  std::mutex mutex_;
  bool closing_ = false;
  std::unordered_map<std::string, std::shared_ptr<EngineSession>> sessions_;
  std::unordered_map<std::string, std::size_t> sessions_per_address_;
  std::unordered_map<std::string,
                     std::unordered_map<const EngineSession*, std::weak_ptr<EngineSession>>>
      rooms_;
};

}  // namespace zumbra::realtime
