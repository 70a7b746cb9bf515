/*
 * HTTP routes for staff to list, add and delete a shift's courier adjustments. Each handler first
 * requires a staff caller and looks the shift up under that caller's store id. Listing runs in a
 * read transaction and works on any shift, while adding and deleting need the shift to be open and
 * run in a write transaction. The dashboard event is published only after the transaction has
 * returned, so a failed change announces nothing.
 */
#include "common/clock.h"
#include "common/ids.h"
#include "couriers/adjustment_list.h"
#include "couriers/roster.h"
#include "couriers/routes.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "money/cents.h"
#include "records/request_fields.h"
#include "shifts/shift_repository.h"

namespace zumbra::couriers {
namespace {

constexpr std::size_t kMaxNoteChars = 80;

}  // namespace

void register_adjustment_routes(http::Router& router, const records::DispatchDeps& deps) {
  router.get("/shift/{shiftId}/adjustments", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // The read transaction keeps the shift check and the list query on one consistent view of the
    // data.
    const nlohmann::json answer = deps.db.read_transaction([&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return shift_adjustments(deps.db, shift.id);
    });
    return http::json_response(200, answer);
  });

  router.post(
      "/shift/{shiftId}/motoboy/{motoboyId}/adjustments",
      [&deps](const http::RequestContext& context) {
        const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
        const nlohmann::json body = http::parse_json_object(context.request);
        // Sign kAny lets a negative amount through, for deductions as well as additions; only zero
        // is rejected next.
        const std::int64_t amount = money::required_amount(body, "amount", money::Sign::kAny);
        if (amount == 0) {
          throw records::bad_request("INVALID_AMOUNT", "Informe o valor (ex.: 2,50).");
        }
        // The note is trimmed and capped at 80 characters, and it may span lines; an absent or
        // blank note leaves nothing, which gives NOTE_REQUIRED.
        const auto note =
            records::optional_trimmed(body, "note", kMaxNoteChars, http::TextKind::kMultiLine);
        if (!note) {
          throw records::bad_request("NOTE_REQUIRED", "Informe o motivo do ajuste.");
        }
        // The id and the timestamp are made before the transaction, so they stay the same whatever
        // happens inside it.
        const std::string id = new_record_id();
        const std::int64_t now = now_epoch_ms();
        const std::string& motoboy_id = context.params.at("motoboyId");
        nlohmann::json created;
        deps.db.transaction([&] {
          const auto shift = shifts::ShiftRepository(deps.db).require_open(
              caller.store_id, context.params.at("shiftId"));
          // Only couriers on this shift's roster can get an adjustment; anyone else gets a 404,
          // whether or not he exists.
          if (!is_scheduled(deps.db, shift.id, motoboy_id)) {
            throw http::ApiError(404, "MOTOBOY_NOT_SCHEDULED",
                                 "Este motoboy não está na escala do turno.");
          }
          created = insert_adjustment(deps.db, {.id = id,
                                                .shift_id = shift.id,
                                                .motoboy_id = motoboy_id,
                                                .amount_cents = amount,
                                                .note = *note,
                                                .created_at = now,
                                                .created_by = caller.user_id});
        });
        deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
        return http::json_response(201, created);
      });

  router.del(
      "/shift/{shiftId}/adjustments/{adjustmentId}", [&deps](const http::RequestContext& context) {
        const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
        deps.db.transaction([&] {
          const auto shift = shifts::ShiftRepository(deps.db).require_open(
              caller.store_id, context.params.at("shiftId"));
          const std::string& adjustment_id = context.params.at("adjustmentId");
          // An id that does not have the record-id form never reaches the database and counts as
          // zero rows removed, so it gets the same 404 as an id that was not found.
          const auto removed =
              is_record_id(adjustment_id)
                  ? deps.db.execute("DELETE FROM courier_adjustments WHERE id = ? AND shift_id = ?",
                                    {adjustment_id, shift.id})
                  : 0;
          if (removed == 0) {
            throw http::ApiError(404, "ADJUSTMENT_NOT_FOUND", "Ajuste não encontrado.");
          }
        });
        deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
        return http::no_content();
      });
}

}  // namespace zumbra::couriers
