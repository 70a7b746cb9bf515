#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "realtime/publisher.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::marketplace {

// The operator's side of the orders held outside the shift: the list and its decisions. Another
// store's held order is unknown (404); a decision the order's state does not allow is a 409 with
// a pt-BR sentence. Every change commits in one transaction and is announced afterwards.
class HeldOrders {
 public:
  HeldOrders(storage::Database& db, const stores::StoreRepository& stores,
             realtime::Publisher& publisher)
      : db_(db), stores_(stores), publisher_(publisher) {}

  // The HeldOrder records still waiting, oldest arrival first, as the answer's text.
  std::string list(const std::string& store_id, std::int64_t now_ms);

  // Puts a confirmed held order into the open shift; returns its Order record.
  nlohmann::json place(const std::string& store_id, const std::string& id, std::int64_t now_ms);
  void discard(const std::string& store_id, const std::string& id, std::int64_t now_ms);
  // Discards every held order that needs a decision; refused while one is not confirmed.
  int discard_all(const std::string& store_id, std::int64_t now_ms);
  // The operator declares the order accepted in the Gestor de Pedidos; iFood is not told.
  void accept_in_gestor(const std::string& store_id, const std::string& id, std::int64_t now_ms);

  // The store's negotiations still open, the nearest deadline first.
  nlohmann::json open_disputes(const std::string& store_id);

 private:
  storage::Database& db_;
  const stores::StoreRepository& stores_;
  realtime::Publisher& publisher_;
};

}  // namespace zumbra::marketplace
