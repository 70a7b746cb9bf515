/*
 * Builds the shift's pay report. gather_report reads the store's one-fee-per-group setting and,
 * inside the same read transaction, every courier's deliveries, failed trips and adjustments.
 * report_text runs courier_totals on each courier and writes a JSON array with one object per
 * courier, its keys in sorted order, through JsonWriter. build_report parses that text into a json
 * value, and report_summary reduces a report to counts and a total. Money stays in cents until it
 * is written as reais.
 */
#include "reports/shift_report.h"

#include <map>

#include "money/cents.h"
#include "records/iso_time.h"
#include "records/json_writer.h"

namespace zumbra::reports {

std::vector<CourierInput> gather_couriers(storage::Database& db, const std::string& shift_id) {
  std::vector<CourierInput> couriers;
  // Maps a motoboy id to the courier's position in couriers, so the rows of the later queries land
  // on the right courier.
  std::map<std::string, std::size_t> index;
  for (const auto& row :
       db.query("SELECT sc.motoboy_id, u.name, sc.daily_rate_cents FROM shift_couriers sc"
                " JOIN users u ON u.id = sc.motoboy_id WHERE sc.shift_id = ?"
                " ORDER BY sc.scheduled_at, u.name",
                {shift_id})) {
    index[row.text(0)] = couriers.size();
    // Deliveries and adjustments start empty and are filled by the queries below; their sort order
    // becomes the order of the report's lines.
    couriers.push_back({row.text(0), row.text(1), row.optional_integer(2), {}, {}});
  }
  // A courier's deliveries: the orders of his routes that were not undone, delivered or still
  // out, and the orders cancelled while with him (even on a route undone afterwards: the trip
  // was made). An order on a trip that failed is counted once, as that failed trip.
  for (const auto& row : db.query(
           std::string("SELECT r.motoboy_id, o.id, o.display_id, o.street_name, o.street_number,"
                       " o.neighborhood, o.group_id, o.delivery_fee_cents, o.fee_waived, o.status,"
                       " o.cancel_pay_fee, o.fee_set_manually_at, o.delivery_photo_file,"
                       " o.delivery_photo_at"
                       " FROM route_orders ro JOIN routes r ON r.id = ro.route_id"
                       " JOIN orders o ON o.id = ro.order_id"
                       " WHERE r.shift_id = ? AND r.motoboy_id IS NOT NULL"
                       " AND ((r.status IN ('DISPATCHED', 'COMPLETED')"
                       "   AND o.status IN ('DELIVERED', 'DISPATCHED')"
                       "   AND NOT EXISTS (SELECT 1 FROM delivery_problem_orders po"
                       "    JOIN delivery_problems p ON p.id = po.problem_id"
                       "    WHERE po.order_id = o.id AND p.route_id = r.id AND p.status = 'OPEN'))"
                       "  OR (o.status = 'CANCELLED' AND o.cancelled_from_motoboy_id = r.motoboy_id"
                       "   AND r.status IN ('DISPATCHED', 'COMPLETED', 'CANCELLED') AND ") +
               kNotAFailedTrip +
               "))"
               " ORDER BY COALESCE(o.delivered_at, o.cancelled_at, r.dispatched_at), o.created_at,"
               " o.id",
           {shift_id})) {
    const auto it = index.find(row.text(0));
    // Rows of a motoboy who is not among the shift's couriers are skipped.
    if (it == index.end()) continue;
    DeliveryLine line;
    line.order_id = row.text(1);
    line.display_id = row.optional_text(2);
    line.street_name = row.text(3);
    line.street_number = row.text(4);
    line.neighborhood = row.text(5);
    line.group_id = row.optional_text(6);
    line.fee_cents = row.optional_integer(7);
    line.waived = row.boolean(8);
    // The order's status sets both flags; a DELIVERED order is neither cancelled nor in transit.
    line.cancelled = row.text(9) == "CANCELLED";
    line.in_transit = row.text(9) == "DISPATCHED";
    // cancel_pay_fee is read for every order, not only cancelled ones, and courier_totals pays
    // nothing for a line whose fee_paid is false.
    line.fee_paid = row.boolean(10);
    // Only whether these columns are null matters: a manual fee time marks the fee as set by the
    // store, and a photo file marks the photo.
    line.fee_set_by_store = !row.is_null(11);
    line.has_photo = !row.is_null(12);
    line.photo_at_ms = row.optional_integer(13);
    couriers[it->second].deliveries.push_back(std::move(line));
  }
  // A failed delivery is one trip for the courier, whatever the number of orders he carried.
  for (const auto& row : db.query(
           "SELECT p.motoboy_id, p.id, p.pay_fee, o.id, o.display_id, o.street_name,"
           " o.street_number, o.neighborhood, o.delivery_fee_cents, o.fee_waived, p.reported_at"
           " FROM delivery_problems p JOIN delivery_problem_orders po ON po.problem_id = p.id"
           " JOIN orders o ON o.id = po.order_id WHERE p.shift_id = ?"
           " ORDER BY p.reported_at, p.id, o.created_at, o.id",
           {shift_id})) {
    const auto it = index.find(row.text(0));
    if (it == index.end()) continue;
    auto& lines = couriers[it->second].deliveries;
    const std::string problem_id = row.text(1);
    // Rows come sorted by problem, so rows of one problem follow each other and add to one line. A
    // new problem id, or a last line that is a regular delivery, starts a new failed-delivery
    // line. These lines are appended after all of the courier's regular deliveries.
    if (lines.empty() || lines.back().problem_id != problem_id) {
      DeliveryLine line;
      line.problem_id = problem_id;
      line.failed_delivery = true;
      line.fee_paid = row.boolean(2);
      // The failed line shows the id and address of the trip's first order by creation time.
      line.order_id = row.text(3);
      line.display_id = row.optional_text(4);
      line.street_name = row.text(5);
      line.street_number = row.text(6);
      line.neighborhood = row.text(7);
      lines.push_back(std::move(line));
    }
    // Every order on the trip, the first included, goes into trip_orders with its own fee and
    // waiver, for failed_trip_fee to sum.
    lines.back().trip_orders.push_back({row.text(3), row.optional_integer(8), row.boolean(9)});
  }
  for (const auto& row :
       db.query("SELECT motoboy_id, id, note, amount_cents FROM courier_adjustments"
                " WHERE shift_id = ? ORDER BY created_at, id",
                {shift_id})) {
    const auto it = index.find(row.text(0));
    if (it == index.end()) continue;
    // Adjustments keep their signed cents, so a negative amount lowers the courier's total.
    couriers[it->second].adjustments.push_back({row.text(1), row.text(2), row.integer(3)});
  }
  return couriers;
}

namespace {

void write_delivery(records::JsonWriter& out, const DeliveryLine& line,
                    const DeliveryOutcome& outcome) {
  out.begin_object();
  out.key("cancelled");
  out.boolean(line.cancelled);
  out.key("deliveryPhotoAt");
  records::write_instant(out, line.photo_at_ms);
  out.key("displayId");
  out.string_or_null(line.display_id);
  out.key("fee");
  // The fee written comes from the outcome, not the stored fee, so waived, unpaid, group-carried
  // and missing lines all write 0 cents.
  out.number(money::reais_number(outcome.fee_cents));
  out.key("feeMissing");
  out.boolean(outcome.fee_missing);
  // A fee typed for an order whose group's first order pays the trip was not waived by the
  // store: the line names the group instead.
  out.key("feeSetByStore");
  out.boolean(line.fee_set_by_store && !outcome.carried_by_group);
  out.key("hasDeliveryPhoto");
  out.boolean(line.has_photo);
  out.key("inTransit");
  out.boolean(line.in_transit);
  out.key("neighborhood");
  out.string(line.neighborhood);
  out.key("orderId");
  out.string(line.order_id);
  out.key("problemId");
  out.string_or_null(line.problem_id);
  out.key("streetName");
  out.string(line.street_name);
  out.key("streetNumber");
  out.string(line.street_number);
  out.key("waived");
  out.boolean(outcome.waived);
  out.end_object();
}

void write_adjustment(records::JsonWriter& out, const Adjustment& adjustment) {
  out.begin_object();
  out.key("amount");
  out.number(money::reais_number(adjustment.amount_cents));
  out.key("id");
  out.string(adjustment.id);
  out.key("note");
  out.string(adjustment.note);
  out.end_object();
}

void write_courier(records::JsonWriter& out, const CourierInput& courier, bool single_fee) {
  // Totals are computed once per courier; courier_totals pushes one outcome per delivery, so
  // outcomes[i] belongs to deliveries[i].
  const CourierTotals totals = courier_totals(courier, single_fee);
  out.begin_object();
  out.key("adjustments");
  out.begin_array();
  for (const Adjustment& adjustment : courier.adjustments) write_adjustment(out, adjustment);
  out.end_array();
  out.key("adjustmentsTotal");
  out.number(money::reais_number(totals.adjustments_total_cents));
  out.key("dailyRate");
  // A courier with no daily rate shows null here, and courier_totals marks his total as partial.
  if (courier.daily_rate_cents) {
    out.number(money::reais_number(*courier.daily_rate_cents));
  } else {
    out.null();
  }
  out.key("deliveries");
  out.begin_array();
  for (std::size_t i = 0; i < courier.deliveries.size(); ++i) {
    write_delivery(out, courier.deliveries[i], totals.outcomes[i]);
  }
  out.end_array();
  out.key("deliveryTotal");
  out.number(money::reais_number(totals.delivery_total_cents));
  out.key("inTransitCount");
  out.integer(totals.in_transit_count);
  out.key("missingFeeCount");
  out.integer(totals.missing_fee_count);
  out.key("motoboyId");
  out.string(courier.motoboy_id);
  out.key("name");
  out.string(courier.name);
  out.key("total");
  out.number(money::reais_number(totals.total_cents));
  out.key("totalIsPartial");
  out.boolean(totals.total_is_partial);
  out.end_object();
}

}  // namespace

ReportInput gather_report(storage::Database& db, const std::string& store_id,
                          const std::string& shift_id) {
  // The setting and all courier rows are read in one read transaction, so they describe the same
  // moment.
  return db.read_transaction([&] {
    const auto setting =
        db.query_one("SELECT single_fee_for_grouped_orders FROM stores WHERE id = ?", {store_id});
    // A missing store row reads as false, so every order of a group pays its own fee.
    return ReportInput{setting && setting->boolean(0), gather_couriers(db, shift_id)};
  });
}

std::string report_text(const ReportInput& input) {
  std::string text;
  records::JsonWriter out(text);
  out.begin_array();
  for (const CourierInput& courier : input.couriers)
    write_courier(out, courier, input.single_fee_for_groups);
  out.end_array();
  return text;
}

nlohmann::json build_report(storage::Database& db, const std::string& store_id,
                            const std::string& shift_id) {
  // The json value is parsed from the same text the text answer holds, so both carry the same
  // numbers.
  return nlohmann::json::parse(report_text(gather_report(db, store_id, shift_id)));
}

nlohmann::json report_summary(const nlohmann::json& report) {
  std::int64_t total_cents = 0;
  int deliveries = 0;
  for (const auto& courier : report) {
    // Totals are turned back into cents from the reais the report wrote, so the summary adds up
    // exactly what each courier's object shows.
    total_cents += *money::parse_reais(courier.at("total"));
    for (const auto& delivery : courier.at("deliveries")) {
      // A delivery counts when it earns a fee or its fee is missing. A 0-fee line that is not
      // missing is left out: a waived, unpaid or group-carried line.
      if (delivery.at("fee").get<double>() > 0 || delivery.at("feeMissing").get<bool>()) {
        ++deliveries;
      }
    }
  }
  // motoboyCount counts every courier object in the report, including couriers with no deliveries.
  return {{"motoboyCount", report.size()},
          {"deliveryCount", deliveries},
          {"total", money::reais(total_cents)}};
}

}  // namespace zumbra::reports
