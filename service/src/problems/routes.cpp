/*
 * Registers the console's HTTP routes for delivery problems and for delivery and problem photos.
 * Every handler first requires a staff caller, and every lookup is scoped to that caller's store.
 * Reads run in read transactions. Changes run in write transactions, and a DashboardUpdated event
 * for the store is published after the transaction returns. Photo handlers fetch the file name
 * inside the transaction and build the file response after it ends.
 */
#include "problems/routes.h"

#include "common/clock.h"
#include "common/ids.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "orders/order_state.h"
#include "problems/photo_store.h"
#include "problems/problem_views.h"
#include "records/request_fields.h"
#include "shifts/shift_repository.h"

namespace zumbra::problems {
namespace {

// The columns of one problem that the handlers need. photo_file is empty when the problem has no
// photo or its photo was pruned.
struct ProblemRow {
  std::string id;
  std::string shift_id;
  std::string status;
  std::optional<std::string> photo_file;
};

ProblemRow require_problem(storage::Database& db, const std::string& store_id,
                           const std::string& problem_id) {
  // An id that is not in record-id form gets the same 404 as an unknown one, before any query
  // runs.
  if (!is_record_id(problem_id)) {
    throw http::ApiError(404, "PROBLEM_NOT_FOUND", "Problema de entrega não encontrado.");
  }
  // Matching on store_id as well means another store's problem is reported as not found.
  const auto row = db.query_one(
      "SELECT id, shift_id, status, photo_file FROM delivery_problems WHERE id = ? AND store_id = "
      "?",
      {problem_id, store_id});
  if (!row) throw http::ApiError(404, "PROBLEM_NOT_FOUND", "Problema de entrega não encontrado.");
  return {row->text(0), row->text(1), row->text(2), row->optional_text(3)};
}

}  // namespace

void register_problem_routes(http::Router& router, const records::DispatchDeps& deps) {
  router.get("/order/delivery-problems", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json answer = deps.db.read_transaction([&] {
      return nlohmann::json{{"problems", open_problems(deps.db, caller.store_id)}};
    });
    return http::json_response(200, answer);
  });

  router.get("/shift/{shiftId}/delivery-problems", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json answer = deps.db.read_transaction([&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return nlohmann::json{{"problems", shift_problems(deps.db, shift.id)}};
    });
    return http::json_response(200, answer);
  });

  // The store lets the courier come back before the usual wait is over.
  router.post(
      "/order/delivery-problem/{problemId}/allow-return",
      [&deps](const http::RequestContext& context) {
        const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
        deps.db.transaction([&] {
          const ProblemRow problem =
              require_problem(deps.db, caller.store_id, context.params.at("problemId"));
          // Only OPEN problems can have their return brought forward. Any other status answers
          // with a conflict.
          if (problem.status != "OPEN") {
            throw records::conflict("PROBLEM_CLOSED", "O motoboy já voltou com este pedido.");
          }
          const std::int64_t now = now_epoch_ms();
          // The condition only moves the time earlier. If the return was due at 10:30 and it is
          // 10:10, the column becomes 10:10. If it was due at 10:00, the row is left as it is and
          // the request still answers 204.
          deps.db.execute(
              "UPDATE delivery_problems SET return_available_at = ? WHERE id = ? AND"
              " return_available_at > ?",
              {now, problem.id, now});
        });
        deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
        return http::no_content();
      });

  router.post(
      "/order/delivery-problem/{problemId}/fee", [&deps](const http::RequestContext& context) {
        const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
        // The body is parsed before the transaction, so a missing or non-boolean pay is refused
        // before any database work.
        const bool pay = records::required_bool(http::parse_json_object(context.request), "pay");
        deps.db.transaction([&] {
          const ProblemRow problem =
              require_problem(deps.db, caller.store_id, context.params.at("problemId"));
          // The fee decision can change only while the problem's shift is open. The problem's own
          // status is not checked.
          shifts::ShiftRepository(deps.db).require_open(caller.store_id, problem.shift_id);
          // std::int64_t{pay} stores the flag as 1 or 0.
          deps.db.execute("UPDATE delivery_problems SET pay_fee = ? WHERE id = ?",
                          {std::int64_t{pay}, problem.id});
        });
        deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
        return http::no_content();
      });

  router.get(
      "/order/delivery-problem/{problemId}/photo", [&deps](const http::RequestContext& context) {
        const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
        // Only the lookup is inside the transaction. The file is read after it ends.
        const ProblemRow problem = deps.db.read_transaction([&] {
          return require_problem(deps.db, caller.store_id, context.params.at("problemId"));
        });
        return photo_response(deps.data_dir, caller.store_id, problem.photo_file);
      });

  router.get("/order/{orderId}/delivery-photo", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const auto file = deps.db.read_transaction([&] {
      const auto order =
          orders::require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      // Only the photo column is read, for the id that require_order_state returned for this
      // store.
      return deps.db.query_one("SELECT delivery_photo_file FROM orders WHERE id = ?", {order.id})
          ->optional_text(0);
    });
    return photo_response(deps.data_dir, caller.store_id, file);
  });
}

}  // namespace zumbra::problems
