/*
 * Loads one of the store's orders together with its marketplace_orders row in a single query and
 * refuses it unless it came from iFood. It returns the ids, state flags and times that the iFood
 * order routes need.
 */
#include "marketplace/ifood_routes/ifood_order_ref.h"

#include "common/ids.h"
#include "http/api_error.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {

IfoodOrderRef require_ifood_order(storage::Database& db, const std::string& store_id,
                                  const std::string& order_id) {
  // An id that is not a record id skips the query and gets the same 404 as an unknown order or
  // another store's order.
  const auto row = is_record_id(order_id)
                       ? db.query_one(
                             "SELECT o.id, o.source, o.external_order_id, o.status, o.created_at,"
                             " o.scheduled_delivery_at, m.id, o.cancellation_requested_at"
                             " FROM orders o LEFT JOIN marketplace_orders m"
                             "  ON m.order_id = o.id AND m.store_id = o.store_id"
                             " WHERE o.id = ? AND o.store_id = ?",
                             {order_id, store_id})
                       : std::nullopt;
  if (!row) throw http::ApiError(404, "ORDER_NOT_FOUND", "Pedido não encontrado.");
  // Columns follow the SELECT. An IFOOD order with a null external id, or with no joined intake
  // row (null from the LEFT JOIN), is still answered as not from iFood.
  if (row->text(1) != "IFOOD" || row->is_null(2) || row->is_null(6)) {
    throw records::conflict("NOT_IFOOD_ORDER", "Este pedido não veio do iFood.");
  }
  IfoodOrderRef order;
  order.order_id = row->text(0);
  order.external_id = row->text(2);
  order.intake_id = row->text(6);
  order.cancelled = row->text(3) == "CANCELLED";
  // Any stored instant in column 7 counts as a pending request.
  order.cancellation_requested = !row->is_null(7);
  order.created_at = row->integer(4);
  order.scheduled_delivery_at = row->optional_integer(5);
  return order;
}

}  // namespace zumbra::marketplace
