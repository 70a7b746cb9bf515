/*
 * Moves routes and their orders through dispatch, delivery and conclusion, and sends orders taken
 * off a route while a delivery problem is open back to the pending list. Each function only issues
 * statements on the Database it is given and takes the current time from the caller. Callers
 * therefore run them inside their own transaction and can share one instant across steps.
 * Marketplace notices are queued through the outbox with that same Database.
 */
#include "routes/route_progress.h"

#include "http/api_error.h"
#include "marketplace/outbox/outbox.h"

namespace zumbra::routes {

void mark_delivered(storage::Database& db, const std::string& order_id,
                    const std::optional<std::string>& motoboy_id, std::int64_t now_ms) {
  // Without a courier id, the delivering courier is stored as NULL. The delivered notice is queued
  // for the order right after the update.
  db.execute(
      "UPDATE orders SET status = 'DELIVERED', delivered_at = ?, delivered_by_motoboy_id = ?"
      " WHERE id = ?",
      {now_ms, motoboy_id ? storage::SqlParam(*motoboy_id) : nullptr, order_id});
  marketplace::outbox::enqueue_for_order(db, order_id, marketplace::Notice::kDelivered, now_ms);
}

void finish_route_if_done(storage::Database& db, const std::string& route_id, std::int64_t now_ms) {
  const auto open_orders = db.query_one(
      "SELECT COUNT(*) FROM route_orders ro JOIN orders o ON o.id = ro.order_id"
      " WHERE ro.route_id = ? AND o.status NOT IN ('DELIVERED', 'CANCELLED')",
      {route_id});
  // A count of zero includes a route with no orders at all. The status condition leaves routes
  // that are not DISPATCHED untouched, and it makes a second call a no-op.
  if (open_orders->integer(0) != 0) return;
  db.execute(
      "UPDATE routes SET status = 'COMPLETED', completed_at = ? WHERE id = ? AND status = "
      "'DISPATCHED'",
      {now_ms, route_id});
}

}  // namespace zumbra::routes

namespace zumbra::routes {

void dispatch_route(storage::Database& db, const std::string& route_id, std::int64_t now_ms) {
  db.execute("UPDATE routes SET status = 'DISPATCHED', dispatched_at = ? WHERE id = ?",
             {now_ms, route_id});
  // Only ASSIGNED orders move. Delivered, cancelled or other orders on the route keep their
  // status.
  db.execute(
      "UPDATE orders SET status = 'DISPATCHED' WHERE status = 'ASSIGNED' AND id IN"
      " (SELECT order_id FROM route_orders WHERE route_id = ?)",
      {route_id});
  // This must come after the order update, because the notice query picks orders that are already
  // DISPATCHED.
  tell_marketplace_of_dispatch(db, route_id, now_ms);
}

void tell_marketplace_of_dispatch(storage::Database& db, const std::string& route_id,
                                  std::int64_t now_ms) {
  std::vector<std::string> from_marketplace;
  // Only IFOOD orders of the route that are DISPATCHED at call time are queued. When a route
  // already out is edited, orders sent earlier are selected as well.
  for (const auto& row : db.query("SELECT o.id FROM route_orders ro JOIN orders o"
                                  " ON o.id = ro.order_id WHERE ro.route_id = ?"
                                  " AND o.source = 'IFOOD' AND o.status = 'DISPATCHED'",
                                  {route_id})) {
    from_marketplace.push_back(row.text(0));
  }
  marketplace::outbox::enqueue_for_orders(db, from_marketplace, marketplace::Notice::kDispatched,
                                          now_ms);
}

void end_problems_of_orders_taken_off(storage::Database& db, const std::string& route_id,
                                      std::int64_t now_ms) {
  // A problem qualifies when it is OPEN on this route, at least one of its orders is PENDING
  // again, and none of its orders is still on this route as DISPATCHED. Callers set the taken-off
  // orders to PENDING before calling.
  for (const auto& row :
       db.query("SELECT p.id FROM delivery_problems p WHERE p.route_id = ? AND p.status = 'OPEN'"
                " AND EXISTS (SELECT 1 FROM delivery_problem_orders po JOIN orders o"
                "  ON o.id = po.order_id WHERE po.problem_id = p.id AND o.status = 'PENDING')"
                " AND NOT EXISTS (SELECT 1 FROM delivery_problem_orders po"
                "  JOIN route_orders ro ON ro.order_id = po.order_id AND ro.route_id = p.route_id"
                "  JOIN orders o ON o.id = po.order_id"
                "  WHERE po.problem_id = p.id AND o.status = 'DISPATCHED')",
                {route_id})) {
    const std::string problem_id = row.text(0);
    db.execute("UPDATE delivery_problems SET status = 'RETURNED', returned_at = ? WHERE id = ?",
               {now_ms, problem_id});
    const std::string orders_back =
        " IN (SELECT po.order_id FROM delivery_problem_orders po JOIN orders o"
        " ON o.id = po.order_id WHERE po.problem_id = ? AND o.status = 'PENDING')";
    // Removes the returned orders' stops from this route when the caller left them in place, as
    // undoing a route does. Where the rows were already deleted, this is a no-op.
    db.execute("DELETE FROM route_orders WHERE route_id = ? AND order_id" + orders_back,
               {route_id, problem_id});
    // Marks each returned order with the problem it came back from and clears its collection time,
    // so its second try starts uncollected.
    db.execute("UPDATE orders SET returned_from_problem_id = ?, collected_at = NULL WHERE id" +
                   orders_back,
               {problem_id, problem_id});
  }
}

// Only orders still on the route count: one taken off with its problem open no longer holds
// the route back.
void require_no_open_problem(storage::Database& db, const std::string& route_id) {
  const auto open = db.query_one(
      "SELECT COUNT(*) FROM delivery_problems p"
      " JOIN delivery_problem_orders po ON po.problem_id = p.id"
      " JOIN route_orders ro ON ro.order_id = po.order_id AND ro.route_id = p.route_id"
      " WHERE p.route_id = ? AND p.status = 'OPEN'",
      {route_id});
  // Any count above zero blocks. A problem whose orders have all left the route counts as zero.
  if (open->integer(0) > 0) {
    throw http::ApiError(409, "OPEN_DELIVERY_PROBLEM",
                         "Há um problema de entrega em aberto nesta rota. Aguarde a volta do "
                         "motoboy com o pedido.");
  }
}

}  // namespace zumbra::routes
