/*
 * The channel endpoint: it routes HTTP requests and WebSocket upgrades under /socket.io/ to
 * sessions and delivers published events to store rooms. sessions_ owns every live session, and
 * rooms_ holds weak references keyed by raw pointer. Sessions call back through SessionOwner to
 * join or leave rooms and to be forgotten when they close. Because a session calls these callbacks
 * while holding its own mutex, the hub never calls into a session while holding mutex_; sessions
 * are copied out first. Each client address may hold at most max_sockets_per_address sessions.
 */
#include "realtime/hub.h"

#include <boost/beast/http/write.hpp>
#include <vector>

#include "common/ids.h"
#include "realtime/handshake.h"
#include "realtime/socket_packet.h"
#include "realtime/ws_connection.h"

namespace zumbra::realtime {
namespace {

namespace beast = boost::beast;
namespace bhttp = beast::http;

constexpr std::string_view kPathPrefix = "/socket.io/";

http::HttpResponse refusal_response(RefusalCode code) {
  const Refusal refusal{code};
  http::HttpResponse response;
  response.status = refusal.status();
  response.set_header("Content-Type", "application/json");
  response.body = refusal.body();
  return response;
}

// A refused upgrade is answered in plain HTTP before the connection closes.
void refuse_upgrade(beast::tcp_stream stream, RefusalCode code) {
  const Refusal refusal{code};
  struct Pending {
    beast::tcp_stream stream;
    bhttp::response<bhttp::string_body> response;
  };
  auto pending = std::make_shared<Pending>(Pending{
      std::move(stream),
      bhttp::response<bhttp::string_body>(static_cast<bhttp::status>(refusal.status()), 11)});
  pending->response.set(bhttp::field::content_type, "application/json");
  pending->response.set(bhttp::field::server, "zumbra-service");
  pending->response.body() = refusal.body();
  pending->response.keep_alive(false);
  pending->response.prepare_payload();
  pending->stream.expires_after(std::chrono::seconds(10));
  bhttp::async_write(pending->stream, pending->response, [pending](beast::error_code, std::size_t) {
    beast::error_code ignored;
    pending->stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    pending->stream.close();
  });
}

}  // namespace

Hub::Hub(RealtimeSettings settings, SocketAuthenticator authenticator)
    : settings_(settings), authenticator_(std::move(authenticator)) {}

Hub::~Hub() {
  close_all();
}

bool Hub::serves(std::string_view path) const {
  // Matches "/socket.io/..." and also "/socket.io" without the trailing slash.
  return path.starts_with(kPathPrefix) || path == kPathPrefix.substr(0, kPathPrefix.size() - 1);
}

void Hub::handle_request(const http::HttpRequest& request, boost::asio::any_io_executor executor,
                         Reply reply) {
  ChannelQuery query;
  if (const auto refusal = read_channel_query(request.query, query)) {
    return reply(refusal_response(refusal->code));
  }
  // Plain HTTP serves only polling; the websocket transport must come through accept_websocket.
  if (query.transport != Transport::kPolling) {
    return reply(refusal_response(RefusalCode::kBadRequest));
  }
  if (query.sid.empty()) {
    // A new session starts only with GET. kForbidden covers both an address at its limit and a hub
    // that is shutting down.
    if (request.method != "GET") return reply(refusal_response(RefusalCode::kBadHandshakeMethod));
    auto session = open_session(request.client_address, executor);
    if (!session) return reply(refusal_response(RefusalCode::kForbidden));
    return session->start_polling(std::move(reply));
  }
  auto session = find(query.sid);
  if (!session) return reply(refusal_response(RefusalCode::kUnknownSession));
  if (request.method == "GET") return session->on_poll(std::move(reply));
  // A known session rejects any method other than GET and POST.
  if (request.method == "POST") return session->on_post(request.body, std::move(reply));
  reply(refusal_response(RefusalCode::kBadRequest));
}

void Hub::accept_websocket(beast::tcp_stream stream, UpgradeRequest upgrade,
                           const http::HttpRequest& request) {
  ChannelQuery query;
  if (const auto refusal = read_channel_query(request.query, query)) {
    return refuse_upgrade(std::move(stream), refusal->code);
  }
  if (query.transport != Transport::kWebSocket) {
    return refuse_upgrade(std::move(stream), RefusalCode::kBadRequest);
  }
  std::shared_ptr<EngineSession> session;
  if (query.sid.empty()) {
    session = open_session(request.client_address, stream.get_executor());
    if (!session) return refuse_upgrade(std::move(stream), RefusalCode::kForbidden);
  } else {
    session = find(query.sid);
    if (!session) return refuse_upgrade(std::move(stream), RefusalCode::kUnknownSession);
  }
  // No sid means a session opened directly over WebSocket; a sid means an upgrade probe for an
  // existing polling session. A failed handshake closes only a fresh session, so a failed probe
  // leaves polling intact.
  const bool fresh = query.sid.empty();
  auto ws = std::make_shared<WsConnection>(std::move(stream), settings_.max_payload);
  ws->accept(std::move(upgrade), [session, ws, fresh](bool accepted) {
    if (!accepted) {
      if (fresh) session->close("websocket handshake failed");
      return;
    }
    if (fresh) {
      session->start_websocket(ws);
    } else {
      session->on_upgrade_probe(ws);
    }
  });
}

void Hub::close_all() {
  std::vector<std::shared_ptr<EngineSession>> open;
  {
    const std::lock_guard lock(mutex_);
    // closing_ makes open_session refuse new sessions during shutdown. close runs outside the lock
    // because it calls back into forget, which takes mutex_.
    closing_ = true;
    for (const auto& [sid, session] : sessions_) open.push_back(session);
  }
  for (const auto& session : open) session->close("server shutting down");
}

void Hub::publish(const std::string& store_id, Event event) {
  // Encoded once and shared by every member of the room.
  const std::string message =
      encode_engine_packet(EngineType::kMessage, encode_event(event_name(event)));
  std::vector<std::shared_ptr<EngineSession>> members;
  {
    const std::lock_guard lock(mutex_);
    const auto room = rooms_.find(store_id);
    if (room == rooms_.end()) return;
    members.reserve(room->second.size());
    for (const auto& [key, weak] : room->second) {
      // Expired weak references are skipped.
      if (auto session = weak.lock()) members.push_back(std::move(session));
    }
  }
  for (const auto& session : members) session->emit(message);
}

void Hub::join_room(const std::string& store_id, const std::shared_ptr<EngineSession>& session) {
  const std::lock_guard lock(mutex_);
  // Keyed by raw pointer so leave_room can remove an entry with only `this`.
  rooms_[store_id][session.get()] = session;
}

void Hub::leave_room(const std::string& store_id, const EngineSession* session) {
  const std::lock_guard lock(mutex_);
  const auto room = rooms_.find(store_id);
  if (room == rooms_.end()) return;
  // An emptied room is dropped, so publish to that store returns early.
  room->second.erase(session);
  if (room->second.empty()) rooms_.erase(room);
}

void Hub::forget(const EngineSession& session) {
  const std::lock_guard lock(mutex_);
  const auto it = sessions_.find(session.sid());
  // Erases only when the stored entry is this very object, then decrements its address count and
  // drops the count at zero.
  if (it == sessions_.end() || it->second.get() != &session) return;
  sessions_.erase(it);
  const auto count = sessions_per_address_.find(session.client_address());
  if (count != sessions_per_address_.end() && --count->second == 0) {
    sessions_per_address_.erase(count);
  }
}

std::shared_ptr<EngineSession> Hub::find(const std::string& sid) {
  const std::lock_guard lock(mutex_);
  const auto it = sessions_.find(sid);
  return it == sessions_.end() ? nullptr : it->second;
}

std::shared_ptr<EngineSession> Hub::open_session(const std::string& client_address,
                                                 boost::asio::any_io_executor executor) {
  const std::lock_guard lock(mutex_);
  if (closing_) return nullptr;
  // operator[] creates a zero count. If the limit is 0, that fresh entry is removed again before
  // refusing. With a limit of 4 and a count of 4, the request is refused.
  std::size_t& count = sessions_per_address_[client_address];
  if (count >= settings_.max_sockets_per_address) {
    if (count == 0) sessions_per_address_.erase(client_address);
    return nullptr;
  }
  ++count;
  auto session = std::make_shared<EngineSession>(new_record_id(), client_address, executor,
                                                 settings_, authenticator_, *this);
  sessions_.emplace(session->sid(), session);
  return session;
}

}  // namespace zumbra::realtime
