#include "orders/order_json.h"

#include "records/column_reader.h"

namespace zumbra::orders {

std::string_view order_columns() {
  return "o.id, o.display_id, o.source, o.status, o.fulfillment, o.street_name,"
         " o.street_number, o.complement, o.neighborhood, o.postal_code, o.reference, o.latitude,"
         " o.longitude, o.coordinate_source, o.customer_name, o.customer_phone,"
         " o.amount_to_collect_cents, o.payment_method, o.change_for_cents, o.has_drink,"
         " o.priority_flag, o.group_id, o.created_at, o.order_placed_at, o.delivery_due_at,"
         " o.scheduled_delivery_at, o.ifood_confirmed_at, o.ifood_ready_at, o.ifood_concluded_at,"
         " o.dispatched_by_gestor, o.delivery_marked_by_ifood, o.cancellation_requested_at,"
         " o.cancel_dismissed_at, o.cancelled_from_motoboy_id, o.delivered_at, o.requires_code,"
         " o.delivery_code_verified_at, o.delivery_photo_file, o.delivery_photo_at,"
         " o.delivery_photo_taken_at, o.collected_at, o.delivery_fee_cents, o.fee_waived,"
         " o.fee_set_manually_at, o.external_order_id, o.ifood_store_name,"
         " p.id, p.reason, pu.name, p.photo_file ";
}

std::string_view order_joins() {
  return "FROM orders o"
         " LEFT JOIN delivery_problems p ON p.id = o.returned_from_problem_id"
         " LEFT JOIN users pu ON pu.id = p.motoboy_id ";
}

const std::string& order_select() {
  static const std::string select =
      "SELECT " + std::string(order_columns()) + std::string(order_joins());
  return select;
}

nlohmann::json order_to_json(const storage::Row& row, std::size_t first_column) {
  records::ColumnReader c(row, first_column);
  nlohmann::json order;
  order["id"] = c.text();
  order["displayId"] = c.text_or_null();
  order["source"] = c.text();
  order["status"] = c.text();
  order["fulfillment"] = c.text();
  order["streetName"] = c.text();
  order["streetNumber"] = c.text();
  order["complement"] = c.text_or_null();
  order["neighborhood"] = c.text();
  order["postalCode"] = c.text_or_null();
  order["reference"] = c.text_or_null();
  order["latitude"] = c.real_or_null();
  order["longitude"] = c.real_or_null();
  order["coordinateSource"] = c.text_or_null();
  order["customerName"] = c.text_or_null();
  order["customerPhone"] = c.text_or_null();
  order["amountToCollect"] = c.money();
  order["paymentMethod"] = c.text_or_null();
  order["changeFor"] = c.money();
  order["hasDrink"] = c.boolean();
  order["priorityFlag"] = c.boolean();
  order["groupId"] = c.text_or_null();
  order["createdAt"] = c.instant();
  order["orderPlacedAt"] = c.instant();
  order["deliveryDueAt"] = c.instant();
  order["scheduledDeliveryAt"] = c.instant();
  order["ifoodConfirmedAt"] = c.instant();
  order["ifoodReadyAt"] = c.instant();
  order["ifoodConcludedAt"] = c.instant();
  order["dispatchedByGestor"] = c.boolean();
  order["deliveryMarkedByIfood"] = c.boolean();
  order["cancellationRequestedAt"] = c.instant();
  order["cancelDismissedAt"] = c.instant();
  order["cancelledFromMotoboyId"] = c.text_or_null();
  order["deliveredAt"] = c.instant();
  order["requiresCode"] = c.boolean();
  order["deliveryCodeVerifiedAt"] = c.instant();
  order["hasDeliveryPhoto"] = c.optional_text().has_value();
  order["deliveryPhotoAt"] = c.instant();
  order["deliveryPhotoTakenAt"] = c.instant();
  order["collectedAt"] = c.instant();
  order["deliveryFee"] = c.money();
  order["feeWaived"] = c.boolean();
  order["feeSetManuallyAt"] = c.instant();
  order["externalOrderId"] = c.text_or_null();
  order["ifoodStoreName"] = c.text_or_null();
  const auto problem_id = c.optional_text();
  const auto reason = c.optional_text();
  const auto courier = c.optional_text();
  const bool problem_photo = c.optional_text().has_value();
  order["returnedFrom"] = problem_id ? nlohmann::json{{"reason", reason.value_or("OTHER")},
                                                      {"motoboyName", courier.value_or("Motoboy")},
                                                      {"problemId", *problem_id},
                                                      {"hasPhoto", problem_photo}}
                                     : nlohmann::json(nullptr);
  return order;
}

}  // namespace zumbra::orders
