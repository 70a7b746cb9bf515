/*
 * Serves the courier app: listing his routes, dispatching a route, uploading delivery and problem
 * photos, marking an order delivered, reporting a problem and returning with undelivered orders.
 * Every handler first requires a courier caller and scopes lookups by his store and user id. Each
 * write runs in one database transaction and, once that returns, publishes a dashboard update for
 * the store. Photo uploads save the file before the transaction, then delete the new file if it
 * fails or the replaced file once it succeeds.
 */
#include "courier_app/routes.h"

#include <cstdlib>

#include "auth/crypto.h"
#include "common/clock.h"
#include "common/ids.h"
#include "courier_app/courier_order.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "problems/photo_store.h"
#include "records/iso_time.h"
#include "records/query_params.h"
#include "records/request_fields.h"
#include "routes/route_list.h"
#include "routes/route_progress.h"
#include "routes/route_state.h"
#include "shifts/shift_repository.h"

namespace zumbra::courier_app {
namespace {

using records::conflict;

// How long a courier waits before coming back with an order he could not deliver, unless the
// store lets him come sooner.
constexpr std::int64_t kReturnWaitMs = 10 * 60 * 1000;

// Reasons outside this list are refused with 400 before anything is stored.
bool is_known_reason(std::string_view reason) {
  return reason == "CUSTOMER_NOT_FOUND" || reason == "PAYMENT" || reason == "DELIVERY_CODE" ||
         reason == "OTHER";
}

// The fields of a delivery problem that the handlers below need; photo_file is absent when the row
// has none.
struct MyProblem {
  std::string id;
  std::string route_id;
  std::string status;
  std::int64_t return_available_at = 0;
  std::optional<std::string> photo_file;
};

MyProblem require_my_problem(storage::Database& db, const auth::Caller& courier,
                             const std::string& problem_id) {
  if (!is_record_id(problem_id)) {
    throw http::ApiError(404, "PROBLEM_NOT_FOUND", "Problema de entrega não encontrado.");
  }
  // Matching on store and courier as well means another courier's problem is reported as not
  // found.
  const auto row = db.query_one(
      "SELECT id, route_id, status, return_available_at, photo_file FROM delivery_problems"
      " WHERE id = ? AND store_id = ? AND motoboy_id = ?",
      {problem_id, courier.store_id, courier.user_id});
  if (!row) throw http::ApiError(404, "PROBLEM_NOT_FOUND", "Problema de entrega não encontrado.");
  return {row->text(0), row->text(1), row->text(2), row->integer(3), row->optional_text(4)};
}

std::optional<std::int64_t> taken_at(const http::HttpRequest& request) {
  const auto text = records::query_param(request.query, "takenAtMs");
  // A limit of 15 characters keeps the value well inside long long, so strtoll cannot overflow
  // here.
  if (!text || text->empty() || text->size() > 15) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text->c_str(), &end, 10);
  // Trailing characters, zero and negative values leave the time absent rather than causing an
  // error: "123abc" gives no time.
  if (*end != '\0' || value <= 0) return std::nullopt;
  return value;
}

void publish(const records::DispatchDeps& deps, const std::string& store_id) {
  deps.publisher.publish(store_id, realtime::Event::DashboardUpdated);
}

}  // namespace

void register_courier_app_routes(http::Router& router, const records::DispatchDeps& deps) {
  router.get("/courier/routes", [&deps](const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    const nlohmann::json answer = deps.db.read_transaction([&] {
      nlohmann::json mine = nlohmann::json::array();
      // Routes still out when their shift closed stay in the app until he finishes them.
      std::vector<std::string> shift_ids;
      // Closed shifts come first, oldest opened first, followed by the current shift if there is
      // one.
      for (const auto& row : deps.db.query(
               "SELECT DISTINCT s.id, s.opened_at FROM routes r JOIN shifts s ON s.id = r.shift_id"
               " WHERE s.store_id = ? AND s.status <> 'OPEN' AND r.motoboy_id = ?"
               " AND r.status = 'DISPATCHED' ORDER BY s.opened_at",
               {me.store_id, me.user_id})) {
        shift_ids.push_back(row.text(0));
      }
      if (const auto shift = shifts::ShiftRepository(deps.db).current(me.store_id)) {
        shift_ids.push_back(shift->id);
      }
      for (const std::string& shift_id : shift_ids) {
        for (auto& route : routes::list_shift_routes(deps.db, shift_id)) {
          // Only routes still assigned or dispatched to him are kept, which also drops other
          // couriers' routes from the shifts listed.
          const bool open = route["status"] == "ASSIGNED" || route["status"] == "DISPATCHED";
          if (open && route["motoboy"].is_object() && route["motoboy"]["id"] == me.user_id) {
            mine.push_back(std::move(route));
          }
        }
      }
      return mine;
    });
    return http::json_response(200, answer);
  });

  router.post("/courier/routes/{routeId}/dispatch", [&deps](const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const routes::RouteState route =
          routes::require_route(deps.db, me.store_id, context.params.at("routeId"));
      if (route.motoboy_id != me.user_id) {
        throw http::ApiError(404, "ROUTE_NOT_FOUND", "Rota não encontrada.");
      }
      shifts::ShiftRepository(deps.db).require_open(me.store_id, route.shift_id);
      if (route.status != "ASSIGNED") {
        throw conflict("ROUTE_NOT_WAITING", "Esta rota não está aguardando saída.");
      }
      routes::dispatch_route(deps.db, route.id, now_epoch_ms());
    });
    publish(deps, me.store_id);
    return http::no_content();
  });

  router.put("/courier/orders/{orderId}/delivery-photo", [&deps](
                                                             const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    // The photo is saved before the transaction so no file work happens inside it; the catch below
    // removes the file if anything afterwards throws.
    const std::string file = problems::save_photo(deps.data_dir, me.store_id, context.request.body);
    std::optional<std::string> previous;
    try {
      previous = deps.db.transaction([&] {
        const auto order =
            require_my_order_out(deps.db, me, context.params.at("orderId"), AfterClose::kAllowed);
        const auto old =
            deps.db.query_one("SELECT delivery_photo_file FROM orders WHERE id = ?", {order.id});
        // takenAtMs from the query string is stored as given, or as NULL when absent or malformed;
        // the server time goes in delivery_photo_at.
        const auto taken = taken_at(context.request);
        deps.db.execute(
            "UPDATE orders SET delivery_photo_file = ?, delivery_photo_at = ?,"
            " delivery_photo_taken_at = ? WHERE id = ?",
            {file, now_epoch_ms(), taken ? storage::SqlParam(*taken) : nullptr, order.id});
        // old is read without a check because the order was just found in this transaction; its
        // previous file, if any, is returned for removal.
        return old->optional_text(0);
      });
    } catch (...) {
      problems::remove_photo(deps.data_dir, me.store_id, file);
      throw;
    }
    // The replaced photo is deleted only after the update succeeded, so a failure never leaves the
    // order pointing at a deleted file.
    problems::remove_photo(deps.data_dir, me.store_id, previous);
    publish(deps, me.store_id);
    return http::no_content();
  });

  router.post("/courier/orders/{orderId}/delivered", [&deps](const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    // An empty body is allowed and means that no delivery code was sent.
    const nlohmann::json body = context.request.body.empty()
                                    ? nlohmann::json::object()
                                    : http::parse_json_object(context.request);
    const auto code = records::optional_trimmed(body, "deliveryCode", 16);
    deps.db.transaction([&] {
      const auto order =
          require_my_order_out(deps.db, me, context.params.at("orderId"), AfterClose::kAllowed);
      orders::require_no_open_problem(deps.db, order.id);
      const auto expected = deps.db.query_one(
          "SELECT requires_code, delivery_code FROM orders WHERE id = ?", {order.id});
      const std::int64_t now = now_epoch_ms();
      // A sent code is compared, in constant time, only when the order requires one; a mismatch or
      // a missing stored code refuses the delivery.
      if (code && expected->boolean(0)) {
        if (expected->is_null(1) || !auth::constant_time_equals(*code, expected->text(1))) {
          throw conflict("DELIVERY_CODE_MISMATCH",
                         "Código de entrega incorreto. Confira com o cliente.");
        }
        // The verification time is stamped only for a matched code.
        deps.db.execute("UPDATE orders SET delivery_code_verified_at = ? WHERE id = ?",
                        {now, order.id});
      }
      routes::mark_delivered(deps.db, order.id, me.user_id, now);
      routes::finish_route_if_done(deps.db, *order.route_id, now);
    });
    publish(deps, me.store_id);
    return http::no_content();
  });

  // The courier could not deliver: the order (with the rest of its group on his route) waits
  // with him until he may come back.
  router.post("/courier/orders/{orderId}/problem", [&deps](const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    // A missing reason defaults to OTHER; an unknown one is refused before any lookup.
    const std::string reason = http::optional_string(body, "reason").value_or("OTHER");
    if (!is_known_reason(reason)) {
      throw records::bad_request("INVALID_REASON", "Motivo do problema inválido.");
    }
    const auto note = records::optional_trimmed(body, "note", 300, http::TextKind::kMultiLine);
    // The id and the time are fixed outside the transaction, so the answer below reports the same
    // return time that was stored.
    const std::string id = new_record_id();
    const std::int64_t now = now_epoch_ms();
    deps.db.transaction([&] {
      const auto order =
          require_my_order_out(deps.db, me, context.params.at("orderId"), AfterClose::kRefused);
      orders::require_no_open_problem(deps.db, order.id);
      // return_available_at is now plus ten minutes: a problem reported at 1000 ms lets the
      // courier return from 601000 ms.
      deps.db.execute(
          "INSERT INTO delivery_problems (id, store_id, shift_id, route_id, motoboy_id, reason,"
          " note, status, reported_at, return_available_at) VALUES (?, ?, ?, ?, ?, ?, ?, 'OPEN',"
          " ?, ?)",
          {id, me.store_id, *order.shift_id, *order.route_id, me.user_id, reason,
           note ? storage::SqlParam(*note) : nullptr, now, now + kReturnWaitMs});
      // Links every dispatched order on this route that is this order or shares its non-null
      // group, so a group comes back together; with no group, only this order is linked.
      deps.db.execute(
          "INSERT INTO delivery_problem_orders (problem_id, order_id)"
          " SELECT ?, o.id FROM orders o JOIN route_orders ro ON ro.order_id = o.id"
          " WHERE ro.route_id = ? AND o.status = 'DISPATCHED' AND (o.id = ? OR"
          "  (o.group_id IS NOT NULL AND o.group_id = (SELECT group_id FROM orders WHERE id = ?)))",
          {id, *order.route_id, order.id, order.id});
    });
    publish(deps, me.store_id);
    // Answers 201 with the new problem's id and the time he may come back, as ISO UTC text.
    return http::json_response(
        201, {{"id", id}, {"returnAvailableAt", records::iso_utc(now + kReturnWaitMs)}});
  });

  router.put("/courier/problems/{problemId}/photo", [&deps](const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    const std::string file = problems::save_photo(deps.data_dir, me.store_id, context.request.body);
    std::optional<std::string> previous;
    try {
      previous = deps.db.transaction([&] {
        const MyProblem problem = require_my_problem(deps.db, me, context.params.at("problemId"));
        // Photos may be replaced only while the problem is open.
        if (problem.status != "OPEN") {
          throw conflict("PROBLEM_CLOSED", "Este problema já foi encerrado.");
        }
        deps.db.execute("UPDATE delivery_problems SET photo_file = ? WHERE id = ?",
                        {file, problem.id});
        return problem.photo_file;
      });
    } catch (...) {
      problems::remove_photo(deps.data_dir, me.store_id, file);
      throw;
    }
    problems::remove_photo(deps.data_dir, me.store_id, previous);
    publish(deps, me.store_id);
    return http::no_content();
  });

  // Back at the store: the orders he still carries return to the pending list for a new try.
  router.post("/courier/problems/{problemId}/return", [&deps](const http::RequestContext& context) {
    const auth::Caller me = require_courier(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const MyProblem problem = require_my_problem(deps.db, me, context.params.at("problemId"));
      if (problem.status != "OPEN") {
        throw conflict("PROBLEM_CLOSED", "Você já voltou com este pedido.");
      }
      const std::int64_t now = now_epoch_ms();
      // The return is refused until return_available_at has passed.
      if (now < problem.return_available_at) {
        throw conflict("RETURN_NOT_ALLOWED_YET",
                       "Aguarde a liberação da loja para voltar com o pedido.");
      }
      deps.db.execute(
          "UPDATE delivery_problems SET status = 'RETURNED', returned_at = ? WHERE id = ?",
          {now, problem.id});
      // Only linked orders still dispatched on this route go back; orders no longer dispatched or
      // no longer on this route are left as they are.
      for (const auto& row : deps.db.query(
               "SELECT o.id FROM delivery_problem_orders po JOIN orders o ON o.id = po.order_id"
               " JOIN route_orders ro ON ro.order_id = o.id AND ro.route_id = ?"
               " WHERE po.problem_id = ? AND o.status = 'DISPATCHED'",
               {problem.route_id, problem.id})) {
        // Each order leaves the route and becomes pending again, tagged with the problem and with
        // its collection time cleared, so the store can send it out anew.
        deps.db.execute("DELETE FROM route_orders WHERE route_id = ? AND order_id = ?",
                        {problem.route_id, row.text(0)});
        deps.db.execute(
            "UPDATE orders SET status = 'PENDING', returned_from_problem_id = ?,"
            " collected_at = NULL WHERE id = ?",
            {problem.id, row.text(0)});
      }
      // Run after the removals so that the route's finish check sees those orders gone.
      routes::finish_route_if_done(deps.db, problem.route_id, now);
    });
    publish(deps, me.store_id);
    return http::no_content();
  });
}

}  // namespace zumbra::courier_app
