#pragma once

#include <string>

#include "marketplace/order_intake.h"
#include "storage/database.h"

namespace zumbra::marketplace::sandbox {

// What iFood does to an order on its own side that the sandbox can send besides OrderIntake's
// events: ready or dispatched in the Gestor de Pedidos, and its answer to the store's
// cancellation request. Each change goes through the same intake functions as iFood's own
// events, commits in one transaction and is announced afterwards; unknown orders are 404s,
// orders iFood already closed are 409s.
class IfoodSideEvents {
 public:
  IfoodSideEvents(storage::Database& db, OrderIntake& intake) : db_(db), intake_(intake) {}

  void ready(const std::string& store_id, const std::string& external_id);
  void dispatched_by_gestor(const std::string& store_id, const std::string& external_id);
  // Accepting cancels the order; denying clears the request's badge so the store may ask again.
  void cancellation_accepted(const std::string& store_id, const std::string& external_id);
  void cancellation_denied(const std::string& store_id, const std::string& external_id);
  // iFood cancelled the order by itself: a request still waiting counts as accepted.
  void cancelled(const std::string& store_id, const std::string& external_id);

 private:
  // Ready (else dispatched by the Gestor) on the shift order the iFood order became.
  void mark_shift_order(const std::string& store_id, const std::string& external_id, bool ready);

  storage::Database& db_;
  OrderIntake& intake_;
};

}  // namespace zumbra::marketplace::sandbox
