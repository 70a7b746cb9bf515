/*
 * Builds JSON lists of delivery problems for the console from two queries that share one WHERE
 * clause. The first query reads each problem with its courier and records each problem's position
 * in the list by id. The second query reads the linked orders, appends them through that index,
 * and groups them into a trip per problem. Each problem's fee is then computed from its trip with
 * the report rules. open_problems filters by store and OPEN status, and shift_problems filters by
 * shift.
 */
#include "problems/problem_views.h"

#include <map>

#include "money/cents.h"
#include "records/iso_time.h"
#include "reports/report_rules.h"

namespace zumbra::problems {
namespace {

// Both views share the problem's own columns and its orders; `open` picks the view's extras.
nlohmann::json problems_where(storage::Database& db, const std::string& where,
                              const std::string& key, bool open_view) {
  nlohmann::json list = nlohmann::json::array();
  // This maps a problem id to its position in list, so order rows can be attached in any order.
  std::map<std::string, std::size_t> index;
  for (const auto& row :
       db.query("SELECT p.id, p.status, p.reason, p.note, p.reported_at, p.return_available_at,"
                " p.returned_at, p.pay_fee, p.photo_file, p.motoboy_id, u.name, cp.phone"
                " FROM delivery_problems p JOIN users u ON u.id = p.motoboy_id"
                " LEFT JOIN courier_profiles cp ON cp.user_id = p.motoboy_id"
                " WHERE " +
                    where + " ORDER BY p.reported_at, p.id",
                {key})) {
    nlohmann::json problem = {
        {"id", row.text(0)},
        {"status", row.text(1)},
        {"reason", row.text(2)},
        {"note", row.is_null(3) ? nlohmann::json(nullptr) : nlohmann::json(row.text(3))},
        {"reportedAt", records::iso_utc(row.integer(4))},
        {"hasPhoto", !row.is_null(8)},
        {"feeAmount", nullptr},
        {"orders", nlohmann::json::array()}};
    nlohmann::json motoboy = {{"id", row.text(9)}, {"name", row.text(10)}};
    // The open view adds the return time and the courier's phone. The shift view adds returnedAt
    // and the payFee decision instead.
    if (open_view) {
      problem["returnAvailableAt"] = records::iso_utc(row.integer(5));
      motoboy["phone"] = row.is_null(11) ? nlohmann::json(nullptr) : nlohmann::json(row.text(11));
    } else {
      problem["returnedAt"] = records::iso_or_null(row.optional_integer(6));
      problem["payFee"] = row.boolean(7);
    }
    problem["motoboy"] = motoboy;
    index[row.text(0)] = list.size();
    list.push_back(std::move(problem));
  }
  // With no problems there is nothing to attach, so the order query is skipped.
  if (list.empty()) return list;
  std::map<std::string, std::vector<reports::TripOrder>> trips;
  bool single_fee_for_groups = false;
  for (const auto& row :
       db.query("SELECT po.problem_id, o.id, o.display_id, o.delivery_fee_cents, o.fee_waived,"
                " s.single_fee_for_grouped_orders"
                " FROM delivery_problem_orders po JOIN orders o ON o.id = po.order_id"
                " JOIN delivery_problems p ON p.id = po.problem_id"
                " JOIN stores s ON s.id = p.store_id"
                " WHERE " +
                    where + " ORDER BY o.created_at, o.id",
                {key})) {
    const auto it = index.find(row.text(0));
    // Order rows whose problem the first query did not list are skipped.
    if (it == index.end()) continue;
    list[it->second]["orders"].push_back(
        {{"id", row.text(1)},
         {"displayId", row.is_null(2) ? nlohmann::json(nullptr) : nlohmann::json(row.text(2))}});
    trips[row.text(0)].push_back({row.text(1), row.optional_integer(3), row.boolean(4)});
    // This is overwritten on every row. The value from the last order row is the one applied to
    // every problem's fee below.
    single_fee_for_groups = row.boolean(5);
  }
  // The fee at stake is the trip's, as the report will pay it.
  for (const auto& [id, orders] : trips) {
    // A problem with no linked orders never enters trips, so its feeAmount stays null.
    list[index[id]]["feeAmount"] =
        money::reais_or_null(reports::failed_trip_fee(orders, single_fee_for_groups).fee_cents);
  }
  return list;
}

}  // namespace

nlohmann::json open_problems(storage::Database& db, const std::string& store_id) {
  return problems_where(db, "p.store_id = ? AND p.status = 'OPEN'", store_id, true);
}

nlohmann::json shift_problems(storage::Database& db, const std::string& shift_id) {
  return problems_where(db, "p.shift_id = ?", shift_id, false);
}

}  // namespace zumbra::problems
