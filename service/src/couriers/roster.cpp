/*
 * Answers roster questions for one shift with SQL against shift_couriers and the related route,
 * problem, order and adjustment tables. The shared fragments keep the open-route test and the
 * removal counts identical in every query. Both roster_removal_block and shift_roster pass those
 * counts through removal_block, so the list's removable flag matches what removal enforces.
 */
#include "couriers/roster.h"

#include "common/ids.h"
#include "couriers/removal_rule.h"

namespace zumbra::couriers {
namespace {

// Spliced into IN clauses; a route in any other status, such as COMPLETED, leaves the courier
// free.
constexpr std::string_view kOpenRouteStatuses = "('PENDING', 'ASSIGNED', 'DISPATCHED')";

// Concluded routes, failed deliveries and trips cancelled on the street of the courier in the
// shift (sc is his roster row).
constexpr std::string_view kWorkDone =
    "(SELECT COUNT(*) FROM routes r WHERE r.shift_id = sc.shift_id"
    "  AND r.motoboy_id = sc.motoboy_id AND r.status = 'COMPLETED')"
    " + (SELECT COUNT(*) FROM delivery_problems p WHERE p.shift_id = sc.shift_id"
    "  AND p.motoboy_id = sc.motoboy_id)"
    " + (SELECT COUNT(*) FROM orders o WHERE o.shift_id = sc.shift_id"
    "  AND o.cancelled_from_motoboy_id = sc.motoboy_id)";

// Like kWorkDone, it refers to the alias sc, so it only works inside a query over shift_couriers
// sc.
constexpr std::string_view kAdjustments =
    "(SELECT COUNT(*) FROM courier_adjustments a WHERE a.shift_id = sc.shift_id"
    "  AND a.motoboy_id = sc.motoboy_id)";

}  // namespace

bool is_scheduled(storage::Database& db, const std::string& shift_id,
                  const std::string& motoboy_id) {
  // A malformed id answers false without querying.
  if (!is_record_id(motoboy_id)) return false;
  return db
      .query_one("SELECT 1 FROM shift_couriers WHERE shift_id = ? AND motoboy_id = ?",
                 {shift_id, motoboy_id})
      .has_value();
}

std::optional<RemovalBlock> roster_removal_block(storage::Database& db, const std::string& shift_id,
                                                 const std::string& motoboy_id) {
  // The columns come in removal_block's parameter order: open routes, work done, adjustments.
  const auto row = db.query_one(
      "SELECT (SELECT COUNT(*) FROM routes r WHERE r.shift_id = sc.shift_id"
      "  AND r.motoboy_id = sc.motoboy_id AND r.status IN " +
          std::string(kOpenRouteStatuses) + "), " + std::string(kWorkDone) + ", " +
          std::string(kAdjustments) +
          " FROM shift_couriers sc WHERE sc.shift_id = ? AND sc.motoboy_id = ?",
      {shift_id, motoboy_id});
  // No roster row gives no block, the same answer as for a removable courier, so callers must
  // confirm the roster entry first.
  if (!row) return std::nullopt;
  return removal_block(row->integer(0), row->integer(1), row->integer(2));
}

bool has_open_route(storage::Database& db, const std::string& shift_id,
                    const std::string& motoboy_id) {
  return db
      .query_one("SELECT 1 FROM routes WHERE shift_id = ? AND motoboy_id = ? AND status IN " +
                     std::string(kOpenRouteStatuses),
                 {shift_id, motoboy_id})
      .has_value();
}

nlohmann::json shift_roster(storage::Database& db, const std::string& shift_id) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& row :
       db.query("SELECT sc.motoboy_id, u.name, cp.phone,"
                " (SELECT COUNT(*) FROM routes r WHERE r.shift_id = sc.shift_id"
                "   AND r.motoboy_id = sc.motoboy_id AND r.status = 'DISPATCHED'),"
                " (SELECT COUNT(*) FROM routes r WHERE r.shift_id = sc.shift_id"
                "   AND r.motoboy_id = sc.motoboy_id AND r.status IN " +
                    std::string(kOpenRouteStatuses) + "), " + std::string(kAdjustments) + ", " +
                    std::string(kWorkDone) +
                    " FROM shift_couriers sc JOIN users u ON u.id = sc.motoboy_id"
                    " LEFT JOIN courier_profiles cp ON cp.user_id = sc.motoboy_id"
                    " WHERE sc.shift_id = ? ORDER BY sc.scheduled_at, u.name",
                {shift_id})) {
    // Here adjustments precede work done, so columns 4, 6 and 5 supply open routes, work done and
    // adjustments.
    const auto block = removal_block(row.integer(4), row.integer(6), row.integer(5));
    // busy counts only DISPATCHED routes, while a PENDING or ASSIGNED route already blocks
    // removal; phone is null when the courier has no profile row.
    list.push_back(
        {{"motoboyId", row.text(0)},
         {"name", row.text(1)},
         {"phone", row.is_null(2) ? nlohmann::json(nullptr) : nlohmann::json(row.text(2))},
         {"busy", row.integer(3) > 0},
         {"adjustmentsCount", row.integer(5)},
         {"removable", !block},
         {"removalBlockedReason",
          block ? nlohmann::json(block->reason) : nlohmann::json(nullptr)}});
  }
  return list;
}

nlohmann::json free_couriers(storage::Database& db, const std::string& shift_id) {
  nlohmann::json list = nlohmann::json::array();
  // NOT EXISTS uses the same status list as has_open_route, so a scheduled courier is listed here
  // exactly when has_open_route is false for him.
  for (const auto& row :
       db.query("SELECT sc.motoboy_id, u.name FROM shift_couriers sc"
                " JOIN users u ON u.id = sc.motoboy_id"
                " WHERE sc.shift_id = ? AND NOT EXISTS (SELECT 1 FROM routes r"
                "  WHERE r.shift_id = sc.shift_id AND r.motoboy_id = sc.motoboy_id"
                "  AND r.status IN " +
                    std::string(kOpenRouteStatuses) + ") ORDER BY u.name",
                {shift_id})) {
    list.push_back({{"id", row.text(0)}, {"name", row.text(1)}});
  }
  return list;
}

}  // namespace zumbra::couriers
