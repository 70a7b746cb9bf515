/*
 * Runs one Engine.IO session for a single console, first over long-polling and possibly upgraded
 * to a WebSocket, and admits that console to the default namespace once it authenticates. Every
 * public entry point and timer callback takes mutex_; the private helpers do not lock and assume
 * it is held. Outgoing packets go through send, which writes straight to the WebSocket in
 * WebSocket mode and otherwise queues into outbox_ for flush_poll to hand to the one waiting GET.
 * Two timers keep the session honest: the ping timer expects a pong within ping_timeout, and the
 * member timer enforces the connect deadline and later rechecks the sign-in. close_locked is the
 * single teardown path; it leaves the store room and has the owner forget the session.
 */
#include "realtime/engine_session.h"

#include "common/clock.h"
#include "common/ids.h"
#include "common/log.h"
#include "realtime/handshake.h"
#include "realtime/socket_packet.h"
#include "realtime/ws_connection.h"

namespace zumbra::realtime {
namespace {

using std::chrono::milliseconds;

// A console that opened a session must join the namespace within this time.
constexpr milliseconds kConnectDeadline{45000};
// How often a joined console's sign-in is looked up again: one that ended
// (signed out, password changed, account switched off) on any instance
// loses the channel within this time.
constexpr milliseconds kSignInRecheck{3000};
// Events carry no data, so a healthy polling console never has more than a
// few packets waiting; past this it is not polling and is let go.
constexpr std::size_t kMaxOutbox = 64;

// no-store keeps a poll answer from being cached and replayed for a later poll.
http::HttpResponse text_response(std::string body) {
  http::HttpResponse response;
  response.set_header("Content-Type", "text/plain; charset=UTF-8");
  response.set_header("Cache-Control", "no-store");
  response.body = std::move(body);
  return response;
}

http::HttpResponse refusal_response(RefusalCode code) {
  const Refusal refusal{code};
  http::HttpResponse response;
  response.status = refusal.status();
  response.set_header("Content-Type", "application/json");
  response.body = refusal.body();
  return response;
}

// Same JSON body as a bad-request refusal; only the HTTP status becomes 413.
http::HttpResponse payload_too_large_response() {
  http::HttpResponse response = refusal_response(RefusalCode::kBadRequest);
  response.status = 413;
  return response;
}

}  // namespace

EngineSession::EngineSession(std::string sid, std::string client_address,
                             boost::asio::any_io_executor executor,
                             const RealtimeSettings& settings,
                             const SocketAuthenticator& authenticator, SessionOwner& owner)
    : sid_(std::move(sid)),
      client_address_(std::move(client_address)),
      settings_(settings),
      authenticator_(authenticator),
      owner_(owner),
      ping_timer_(executor),
      member_timer_(executor) {}

// The handshake GET gets the open packet offering a WebSocket upgrade. With no member yet,
// arm_member_timer starts the 45 s connect deadline.
void EngineSession::start_polling(Reply handshake_reply) {
  const std::lock_guard lock(mutex_);
  handshake_reply(text_response(
      encode_engine_packet(EngineType::kOpen, open_packet_data(sid_, true, settings_))));
  arm_ping(settings_.ping_interval);
  arm_member_timer();
}

// Sessions opened directly over WebSocket advertise no upgrades. The read callbacks hold only a
// weak pointer, so the connection does not keep the session alive, and events arriving after the
// session is gone are dropped.
void EngineSession::start_websocket(const std::shared_ptr<WsConnection>& ws) {
  const std::lock_guard lock(mutex_);
  mode_ = Mode::kWebSocket;
  ws_ = ws;
  std::weak_ptr<EngineSession> weak = weak_from_this();
  ws->start_reading(
      [weak](WsConnection& from, std::string text) {
        if (auto self = weak.lock()) self->on_ws_message(from, text);
      },
      [weak](WsConnection& from) {
        if (auto self = weak.lock()) self->on_ws_closed(from);
      });
  ws->send(encode_engine_packet(EngineType::kOpen, open_packet_data(sid_, false, settings_)));
  arm_ping(settings_.ping_interval);
  arm_member_timer();
}

// A GET during an upgrade returns a noop at once so the client can stop polling. Otherwise the
// reply is parked, and flush_poll answers it immediately if packets are already queued.
void EngineSession::on_poll(Reply reply) {
  const std::lock_guard lock(mutex_);
  if (mode_ == Mode::kClosed || mode_ == Mode::kWebSocket) {
    return reply(refusal_response(RefusalCode::kBadRequest));
  }
  if (pending_poll_) {
    // Two polls at once break the protocol: both end and so does the session.
    reply(refusal_response(RefusalCode::kBadRequest));
    return close_locked("duplicate poll", true);
  }
  if (mode_ == Mode::kUpgrading)
    return reply(text_response(encode_engine_packet(EngineType::kNoop)));
  pending_poll_ = std::move(reply);
  flush_poll();
}

// The size is checked before decoding. The loop stops as soon as a packet closes the session, for
// example a close packet in the middle of a payload, yet the request is still answered "ok".
void EngineSession::on_post(const std::string& body, Reply reply) {
  const std::lock_guard lock(mutex_);
  if (mode_ == Mode::kClosed || mode_ == Mode::kWebSocket) {
    return reply(refusal_response(RefusalCode::kBadRequest));
  }
  if (body.size() > settings_.max_payload) {
    reply(payload_too_large_response());
    return close_locked("payload too large", true);
  }
  const auto packets = decode_polling_payload(body);
  if (!packets) {
    reply(refusal_response(RefusalCode::kBadRequest));
    return close_locked("malformed payload", true);
  }
  for (const auto& packet : *packets) {
    if (mode_ == Mode::kClosed) break;
    handle_packet(packet);
  }
  http::HttpResponse ok = text_response("ok");
  reply(std::move(ok));
}

// Only one probe at a time, and only while plainly polling; any other socket is closed. Its reads
// go to the same handlers as ws_, which tell the two apart by address.
void EngineSession::on_upgrade_probe(const std::shared_ptr<WsConnection>& ws) {
  const std::lock_guard lock(mutex_);
  if (mode_ != Mode::kPolling || probe_) return ws->close();
  probe_ = ws;
  std::weak_ptr<EngineSession> weak = weak_from_this();
  ws->start_reading(
      [weak](WsConnection& from, std::string text) {
        if (auto self = weak.lock()) self->on_ws_message(from, text);
      },
      [weak](WsConnection& from) {
        if (auto self = weak.lock()) self->on_ws_closed(from);
      });
}

void EngineSession::emit(const std::string& encoded_message) {
  const std::lock_guard lock(mutex_);
  // Until the console joins the namespace nothing is delivered, so a session that has not
  // authenticated never sees store events.
  if (!member_ || mode_ == Mode::kClosed) return;
  // The same event still waiting says it all: events carry no data.
  if (mode_ == Mode::kWebSocket) return ws_->send_coalesced(encoded_message);
  // Three identical publishes before the next poll leave a single copy in outbox_.
  if (std::find(outbox_.begin(), outbox_.end(), encoded_message) != outbox_.end()) {
    return;
  }
  send(encoded_message);
}

void EngineSession::close(std::string_view reason) {
  const std::lock_guard lock(mutex_);
  close_locked(reason, true);
}

void EngineSession::on_ws_message(const WsConnection& from, const std::string& text) {
  const std::lock_guard lock(mutex_);
  if (mode_ == Mode::kClosed) return;
  const auto packet = decode_engine_packet(text);
  // Probe sequence: the client sends "2probe" and gets "3probe", and the session enters
  // kUpgrading. A later "5" on the probe completes the switch.
  if (probe_.get() == &from) {
    if (packet && packet->type == EngineType::kPing && packet->data == "probe") {
      probe_->send(encode_engine_packet(EngineType::kPong, "probe"));
      mode_ = Mode::kUpgrading;
      // The waiting poll returns so the client can pause polling.
      if (pending_poll_) {
        (*pending_poll_)(text_response(encode_engine_packet(EngineType::kNoop)));
        pending_poll_.reset();
      }
    } else if (packet && packet->type == EngineType::kUpgrade && mode_ == Mode::kUpgrading) {
      mode_ = Mode::kWebSocket;
      ws_ = std::move(probe_);
      probe_.reset();
      for (auto& queued : outbox_) ws_->send(std::move(queued));
      outbox_.clear();
    } else {
      probe_->close();
      probe_.reset();
      if (mode_ == Mode::kUpgrading) mode_ = Mode::kPolling;
    }
    return;
  }
  // Messages from a socket that is neither the probe nor the current transport are ignored.
  if (ws_.get() != &from) return;
  // On an established socket a second upgrade is a protocol error.
  if (!packet || packet->type == EngineType::kUpgrade)
    return close_locked("malformed packet", true);
  handle_packet(*packet);
}

// Losing the probe only cancels the upgrade. Losing the main socket ends the session without
// sending a close packet, since the peer is already gone.
void EngineSession::on_ws_closed(const WsConnection& from) {
  const std::lock_guard lock(mutex_);
  if (probe_.get() == &from) {
    probe_.reset();
    if (mode_ == Mode::kUpgrading) mode_ = Mode::kPolling;
    return;
  }
  if (ws_.get() == &from) close_locked("transport close", false);
}

void EngineSession::handle_packet(const EnginePacket& packet) {
  switch (packet.type) {
    case EngineType::kPong:
      // A pong counts only if a ping is outstanding. Re-arming replaces the pending timeout wait
      // with the next interval wait.
      if (awaiting_pong_) {
        awaiting_pong_ = false;
        arm_ping(settings_.ping_interval);
      }
      return;
    case EngineType::kClose:
      return close_locked("client close", false);
    case EngineType::kMessage:
      return handle_socket_message(packet.data);
    // Client pings are ignored; only the server's ping cycle keeps the session alive.
    case EngineType::kNoop:
    case EngineType::kPing:
      return;
    case EngineType::kOpen:
    case EngineType::kUpgrade:
      return close_locked("unexpected packet", true);
  }
}

// The Socket.IO layer inside a message packet. A malformed one ends the whole session, while a
// disconnect for any namespace other than "/" is ignored.
void EngineSession::handle_socket_message(const std::string& data) {
  auto packet = decode_socket_packet(data);
  if (!packet) return close_locked("malformed socket packet", true);
  switch (packet->type) {
    case SocketType::kConnect:
      return handle_connect(packet->nsp, packet->data);
    case SocketType::kDisconnect:
      if (packet->nsp == "/") leave_namespace();
      return;
    case SocketType::kEvent:
    case SocketType::kAck:
      // Consoles only listen; whatever they send is ignored.
      return;
    case SocketType::kConnectError:
      return close_locked("unexpected packet", true);
  }
}

void EngineSession::handle_connect(const std::string& nsp, const nlohmann::json& auth) {
  // An unknown namespace gets a connect error but the session stays open.
  if (nsp != "/") {
    return send(encode_engine_packet(EngineType::kMessage,
                                     encode_connect_refused(nsp, "Canal desconhecido.")));
  }
  // A repeated connect from a member already joined is ignored.
  if (member_) return;
  // The authenticator takes seconds, so epoch milliseconds are divided by 1000.
  auto outcome = authenticator_.authenticate(auth, now_epoch_ms() / 1000);
  if (const auto* refusal = std::get_if<AuthRefusal>(&outcome)) {
    return send(
        encode_engine_packet(EngineType::kMessage, encode_connect_refused("/", refusal->message)));
  }
  member_ = std::get<Member>(std::move(outcome));
  owner_.join_room(member_->store_id, shared_from_this());
  send(encode_engine_packet(EngineType::kMessage, encode_connect_accepted(new_record_id())));
  // Re-arming replaces the connect deadline with the sign-in recheck.
  arm_member_timer();
}

void EngineSession::leave_namespace() {
  if (!member_) return;
  owner_.leave_room(member_->store_id, this);
  member_.reset();
  // With member_ cleared, the timer goes back to the 45 s connect deadline, so a console that
  // leaves and does not rejoin is closed.
  arm_member_timer();
}

void EngineSession::send(std::string encoded) {
  if (mode_ == Mode::kClosed) return;
  if (mode_ == Mode::kWebSocket) return ws_->send(std::move(encoded));
  // With 64 packets already waiting, the 65th send closes the session without a close packet.
  if (outbox_.size() >= kMaxOutbox) return close_locked("outbox full", false);
  outbox_.push_back(std::move(encoded));
  flush_poll();
}

void EngineSession::flush_poll() {
  // Only plain polling flushes. While upgrading, the outbox waits for the upgrade to finish or
  // fail. All queued packets leave in one payload, and the swap leaves outbox_ empty.
  if (!pending_poll_ || outbox_.empty() || mode_ != Mode::kPolling) return;
  std::vector<std::string> packets;
  packets.swap(outbox_);
  (*pending_poll_)(text_response(encode_polling_payload(packets)));
  pending_poll_.reset();
}

void EngineSession::arm_ping(milliseconds after) {
  // expires_after cancels any earlier wait, whose handler then gets an error code and returns
  // without acting.
  ping_timer_.expires_after(after);
  ping_timer_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
    if (ec) return;
    if (auto self = weak.lock()) self->on_ping_timer();
  });
}

void EngineSession::on_ping_timer() {
  const std::lock_guard lock(mutex_);
  if (mode_ == Mode::kClosed) return;
  // A ping that got no pong within ping_timeout ends the session. Otherwise the cycle runs:
  // ping_interval, then a ping, then a ping_timeout window that only a pong cuts short.
  if (awaiting_pong_) return close_locked("ping timeout", false);
  awaiting_pong_ = true;
  send(encode_engine_packet(EngineType::kPing));
  arm_ping(settings_.ping_timeout);
}

void EngineSession::arm_member_timer() {
  // If the token expires in 1.2 s, the timer waits 1200 ms; if it expires in 10 s, it waits 3000
  // ms. An already expired token gives 0 ms, and no member gives 45000 ms.
  milliseconds after = kConnectDeadline;
  if (member_) {
    after = std::min(kSignInRecheck, milliseconds(std::max<std::int64_t>(
                                         0, member_->expires_at_seconds * 1000 - now_epoch_ms())));
  }
  member_timer_.expires_after(after);
  member_timer_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
    if (ec) return;
    if (auto self = weak.lock()) self->on_member_timer();
  });
}

void EngineSession::on_member_timer() {
  const std::lock_guard lock(mutex_);
  if (mode_ == Mode::kClosed) return;
  // At the connect deadline, a session with no member is closed.
  if (!member_) return close_locked("no namespace connect", true);
  const std::int64_t now_ms = now_epoch_ms();
  // The token is compared in milliseconds, so expiry between two rechecks is caught at the exact
  // second.
  if (now_ms < member_->expires_at_seconds * 1000 && still_allowed(now_ms)) {
    return arm_member_timer();
  }
  // The token ran out or its sign-in ended: the console is told to sign in
  // again (a DISCONNECT from the server, which clients do not retry on their own).
  send(encode_engine_packet(EngineType::kMessage, encode_disconnect()));
  // The session stays open after the disconnect; leave_namespace starts the connect deadline for
  // the console to sign in again.
  leave_namespace();
}

// Requires member_ to be set. Any exception counts as still allowed, so an outage never
// disconnects consoles by itself.
bool EngineSession::still_allowed(std::int64_t now_ms) const {
  try {
    return authenticator_.still_allowed(*member_, now_ms);
  } catch (const std::exception& error) {
    // Storage unreachable for a moment: the console stays, the next check decides.
    log_event("warn", "realtime_sign_in_check_failed", {{"error", error.what()}});
    return true;
  }
}

void EngineSession::close_locked(std::string_view reason, bool tell_peer) {
  // Idempotent. mode_ becomes kClosed before anything else, so a send reached during teardown does
  // nothing.
  if (mode_ == Mode::kClosed) return;
  const bool was_websocket = mode_ == Mode::kWebSocket;
  mode_ = Mode::kClosed;
  ping_timer_.cancel();
  member_timer_.cancel();
  if (member_) owner_.leave_room(member_->store_id, this);
  member_.reset();
  outbox_.clear();
  // A parked poll is answered with a close packet whatever tell_peer says; tell_peer only decides
  // whether the WebSocket gets one.
  if (pending_poll_) {
    (*pending_poll_)(text_response(encode_engine_packet(EngineType::kClose)));
    pending_poll_.reset();
  }
  if (was_websocket && ws_) {
    if (tell_peer) ws_->send(encode_engine_packet(EngineType::kClose));
    ws_->close();
  }
  if (probe_) probe_->close();
  ws_.reset();
  probe_.reset();
  log_event("info", "realtime_session_closed", {{"reason", std::string(reason)}});
  // forget is last so the owner drops the session only after its room membership and transports
  // are gone.
  owner_.forget(*this);
}

}  // namespace zumbra::realtime
