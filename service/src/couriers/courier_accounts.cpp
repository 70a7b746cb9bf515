/*
 * HTTP routes for staff to list, create, edit, activate or deactivate, and remove the couriers of
 * their store. Every handler requires a staff caller and works only on couriers that find returns
 * under that caller's store. Input is checked and passwords are hashed before the transaction
 * opens. Existence and open-shift checks, the writes and the read-back of the record all run
 * inside one transaction. The dashboard event, and the log line where there is one, come only
 * after it commits.
 */
#include "couriers/courier_accounts.h"

#include "common/clock.h"
#include "common/log.h"
#include "couriers/courier_account_repository.h"
#include "couriers/full_name.h"
#include "http/json_body.h"
#include "records/request_fields.h"
#include "users/account_fields.h"
#include "users/phone_number.h"
#include "users/user.h"

namespace zumbra::couriers {
namespace {

http::ApiError courier_not_found() {
  return {404, "MOTOBOY_NOT_FOUND", "Motoboy não encontrado."};
}

http::ApiError name_not_full() {
  return records::bad_request("NAME_NOT_FULL", "Informe nome e sobrenome.");
}

// account_name does the field's own checks first; the full-name rule is added on top.
std::string full_name(const nlohmann::json& body) {
  std::string name = users::account_name(body, "name");
  if (!is_full_name(name)) throw name_not_full();
  return name;
}

// A missing phone field is passed as an empty string, so it goes through the same normalizer as a
// typed one.
std::string phone(const nlohmann::json& body) {
  const auto digits =
      users::normalize_brazilian_phone(http::optional_string(body, "phone").value_or(""));
  if (!digits) {
    throw records::bad_request("INVALID_PHONE", "Informe o telefone do motoboy com DDD.");
  }
  return *digits;
}

// The courier's work of the day is still being counted while he is on the open shift's roster.
void require_off_open_shift(const CourierAccountRepository& couriers, const std::string& courier_id,
                            const std::string& action) {
  // The action text is the Portuguese verb phrase appended to the end of the message.
  if (couriers.on_open_shift(courier_id)) {
    throw records::conflict("MOTOBOY_ON_OPEN_SHIFT",
                            "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o "
                            "turno antes de " +
                                action + ".");
  }
}

}  // namespace

void register_courier_account_routes(http::Router& router, const CourierAccountDeps& deps) {
  // Each handler copies deps but refers to this one database, which must outlive the router.
  storage::Database& db = deps.dispatch.db;

  router.get("/motoboy/store", [deps, &db](const http::RequestContext& context) {
    const auth::Caller caller =
        records::require_staff(deps.dispatch.authenticator, context.request);
    return http::json_response(200, CourierAccountRepository(db).list(caller.store_id));
  });

  router.post("/motoboy", [deps, &db](const http::RequestContext& context) {
    const auth::Caller caller =
        records::require_staff(deps.dispatch.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    // The hash is left empty here and filled on the next line, so the password itself is never
    // stored in the struct.
    NewCourier courier{full_name(body), users::account_email(body, "email"), phone(body), ""};
    courier.password_hash = deps.hasher.hash(users::account_password(body, "password"));
    const auto email_in_use = [] {
      return records::conflict("EMAIL_IN_USE", "Este e-mail já é usado por outra conta.");
    };
    nlohmann::json created;
    try {
      // The e-mail check and the insert share a transaction, and a clash found inside it is
      // answered as a conflict.
      created = db.transaction([&] {
        if (db.query_one("SELECT 1 FROM users WHERE email_key = ?",
                         {users::email_key(courier.email)})) {
          throw email_in_use();
        }
        CourierAccountRepository couriers(db);
        const std::string id = couriers.create(caller.store_id, courier, now_epoch_ms());
        // The record was just created under this store and is not removed, so the lookup finds it.
        return *couriers.record(caller.store_id, id);
      });
    } catch (const storage::ConstraintError&) {
      throw email_in_use();  // taken by a request that ran at the same moment
    }
    log_event("info", "courier_created", {{"userId", created["id"]}, {"by", caller.user_id}});
    deps.dispatch.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_response(201, created);
  });

  router.patch("/motoboy/{motoboyId}", [deps, &db](const http::RequestContext& context) {
    const auth::Caller caller =
        records::require_staff(deps.dispatch.authenticator, context.request);
    const std::string& courier_id = context.params.at("motoboyId");
    const nlohmann::json body = http::parse_json_object(context.request);
    // A body with none of the three fields is refused before any lookup.
    if (!body.contains("name") && !body.contains("phone") && !body.contains("password")) {
      throw records::bad_request("NOTHING_TO_CHANGE",
                                 "Informe o nome, o telefone ou a nova senha.");
    }
    // This first lookup supplies the current name that the new name is compared against.
    const auto current = CourierAccountRepository(db).find(caller.store_id, courier_id);
    if (!current) throw courier_not_found();
    // A name stored before the full-name rule is kept as it is; a new one must be full.
    std::optional<std::string> name;
    if (body.contains("name")) {
      name = users::account_name(body, "name");
      // Sending back the same name that is already stored passes even if it is not a full name.
      if (*name != current->name && !is_full_name(*name)) throw name_not_full();
    }
    const auto new_phone = body.contains("phone") ? std::optional(phone(body)) : std::nullopt;
    // Hashing happens outside the transaction, so the slow work does not hold it open.
    const auto password_hash =
        body.contains("password")
            ? std::optional(deps.hasher.hash(users::account_password(body, "password")))
            : std::nullopt;
    const nlohmann::json changed = db.transaction([&] {
      CourierAccountRepository couriers(db);
      // The courier is looked up again inside the transaction in case he was removed after the
      // first lookup.
      if (!couriers.find(caller.store_id, courier_id)) throw courier_not_found();
      if (name) couriers.rename(courier_id, *name);
      if (new_phone) couriers.set_phone(courier_id, *new_phone);
      // A new password signs the courier out of every device.
      if (password_hash) {
        deps.credentials.replace_password(courier_id, *password_hash, "", now_epoch_ms());
      }
      return *couriers.record(caller.store_id, courier_id);
    });
    deps.dispatch.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_response(200, changed);
  });

  router.patch("/motoboy/{motoboyId}/active", [deps, &db](const http::RequestContext& context) {
    const auth::Caller caller =
        records::require_staff(deps.dispatch.authenticator, context.request);
    const std::string& courier_id = context.params.at("motoboyId");
    // active is required to be a boolean; turning it on needs no open-shift check.
    const bool active = records::required_bool(http::parse_json_object(context.request), "active");
    const nlohmann::json changed = db.transaction([&] {
      CourierAccountRepository couriers(db);
      if (!couriers.find(caller.store_id, courier_id)) throw courier_not_found();
      // Only deactivation is blocked while the courier is on an open shift, and his sign-ins end
      // in the same transaction.
      if (!active) require_off_open_shift(couriers, courier_id, "desativá-lo");
      couriers.set_active(courier_id, active);
      if (!active) deps.credentials.end_sign_ins(courier_id, now_epoch_ms());
      return *couriers.record(caller.store_id, courier_id);
    });
    // The log runs after the commit, so a failed change logs nothing.
    log_event("info", active ? "courier_activated" : "courier_deactivated",
              {{"userId", courier_id}, {"by", caller.user_id}});
    deps.dispatch.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_response(200, changed);
  });

  router.post("/motoboy/{motoboyId}/remove", [deps, &db](const http::RequestContext& context) {
    const auth::Caller caller =
        records::require_staff(deps.dispatch.authenticator, context.request);
    const std::string& courier_id = context.params.at("motoboyId");
    // The removal and the end of his sign-ins commit together, or neither happens.
    db.transaction([&] {
      CourierAccountRepository couriers(db);
      if (!couriers.find(caller.store_id, courier_id)) throw courier_not_found();
      require_off_open_shift(couriers, courier_id, "removê-lo");
      couriers.remove(courier_id, now_epoch_ms());
      deps.credentials.end_sign_ins(courier_id, now_epoch_ms());
    });
    log_event("info", "courier_removed", {{"userId", courier_id}, {"by", caller.user_id}});
    deps.dispatch.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::no_content();
  });
}

}  // namespace zumbra::couriers
