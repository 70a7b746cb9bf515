#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "http/api_error.h"
#include "storage/database.h"

// Cancellation requests the store sent to iFood and what became of them. Every call runs in the
// caller's transaction (or alone): the request's row moves with the order's own columns.
namespace zumbra::marketplace {

// SENDING: written before asking iFood, so a second click or instance cannot send twice.
// WAITING: iFood took it and has not decided. ACCEPTED / DENIED: iFood's decision.
struct CancellationRequest {
  std::string id;
  std::string store_id;
  std::string marketplace_order_id;
  std::string cancellation_code;
  std::optional<std::string> note;
  std::int64_t requested_at = 0;
  std::optional<std::string> requested_by;
  std::string state;
  std::optional<std::int64_t> decided_at;
};

struct NewCancellationRequest {
  std::string store_id;
  std::string marketplace_order_id;
  std::string cancellation_code;
  std::optional<std::string> note;
  std::optional<std::string> requested_by;  // the user; nothing when no user asked
};

// The answer when the order already has a request iFood has not decided.
http::ApiError cancellation_already_requested();

// The new SENDING request's id, or nothing when the order already has an open one. A request
// opened by another instance at the same moment throws cancellation_already_requested() (the
// enclosing transaction cannot go on after the refused write).
std::optional<std::string> open_cancellation_request(storage::Database& db,
                                                     const NewCancellationRequest& request,
                                                     std::int64_t now_ms);

// iFood took the request: it waits for iFood's decision, and the order shows it. False when the
// SENDING row is gone (it was given up for stale).
bool cancellation_request_sent(storage::Database& db, const std::string& request_id,
                               std::int64_t now_ms);

// iFood never took it: the row goes, so the store may ask again.
void drop_unsent_cancellation_request(storage::Database& db, const std::string& request_id);

// iFood's decisions on the order's open request. False when none was open. A denial also clears
// the order's "cancellation requested" mark, whoever asked.
bool cancellation_accepted(storage::Database& db, const std::string& marketplace_order_id,
                           std::int64_t now_ms);
bool cancellation_denied(storage::Database& db, const std::string& marketplace_order_id,
                         std::int64_t now_ms);

std::optional<CancellationRequest> open_cancellation_request_of(
    storage::Database& db, const std::string& marketplace_order_id);

}  // namespace zumbra::marketplace
