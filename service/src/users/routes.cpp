/*
 * Serves the store's console account endpoints. Each handler first authenticates the caller (staff
 * for listing, the owner for changes) and validates the body. It then acts only on accounts that
 * require_console_account finds in the caller's own store, so other stores' ids and couriers get a
 * 404. A check and the write that depends on it run inside db.transaction in the create and
 * activate handlers. Each change is logged with the acting user's id, and every answer is built by
 * account_json, which carries no password data.
 */
#include "users/routes.h"

#include "auth/owner_only.h"
#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "records/request_fields.h"
#include "users/account_fields.h"

namespace zumbra::users {
namespace {

nlohmann::json account_json(const User& user) {
  // The role goes out as the text auth::role_name gives, the same text insert stores in the users
  // table.
  return {{"id", user.id},
          {"name", user.name},
          {"email", user.email},
          {"role", std::string(auth::role_name(user.role))},
          {"active", user.active}};
}

// The pre-check and the constraint violation raise one shared error, so a duplicate that arrives
// in a race looks the same to the client as an ordinary one.
http::ApiError email_in_use() {
  return records::conflict("EMAIL_IN_USE", "Este e-mail já é usado por outra conta.");
}

// A console account of the caller's store; couriers are managed as couriers, and every other
// store's accounts are unknown here.
User require_console_account(const UserRepository& users, const std::string& user_id,
                             const std::string& store_id) {
  // find_account already leaves out removed accounts and other stores' accounts. Couriers get the
  // same 404, so all three cases give one answer.
  const auto user = users.find_account(user_id, store_id);
  if (!user || user->role == auth::Role::kMotoboy) {
    throw http::ApiError(404, "ACCOUNT_NOT_FOUND", "Conta não encontrada.");
  }
  return *user;
}

}  // namespace

void register_user_routes(http::Router& router, const UserRouteDeps& deps) {
  router.get("/user/store", [deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    nlohmann::json list = nlohmann::json::array();
    for (const User& user : deps.users.list_store(caller.store_id)) {
      list.push_back(account_json(user));
    }
    return http::json_response(200, list);
  });

  router.post("/user/cashier", [deps](const http::RequestContext& context) {
    const auth::Caller caller = auth::require_owner(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const std::string name = account_name(body, "name");
    const std::string email = account_email(body, "email");
    // The password is validated and hashed before the transaction opens, so the hashing work is
    // not done while the transaction is held.
    const std::string password_hash = deps.hasher.hash(account_password(body, "password"));
    try {
      const User user = deps.db.transaction([&] {
        // This check runs inside the transaction, just before the insert, and gives the usual 409.
        // The catch below covers what the check cannot see.
        if (deps.users.email_taken(email)) throw email_in_use();
        return deps.users.insert(caller.store_id, name, email, password_hash, auth::Role::kCashier,
                                 now_epoch_ms());
      });
      log_event("info", "cashier_created", {{"userId", user.id}, {"by", caller.user_id}});
      return http::json_response(201, account_json(user));
    } catch (const storage::ConstraintError&) {
      throw email_in_use();  // taken by a request that ran at the same moment
    }
  });

  router.patch("/user/{userId}/active", [deps](const http::RequestContext& context) {
    const auth::Caller caller = auth::require_owner(deps.authenticator, context.request);
    const bool active = records::required_bool(http::parse_json_object(context.request), "active");
    const User changed = deps.db.transaction([&] {
      const User target =
          require_console_account(deps.users, context.params.at("userId"), caller.store_id);
      // This is checked before the role so that the owner's own account gets OWN_ACCOUNT rather
      // than NOT_A_CASHIER.
      if (target.id == caller.user_id) {
        throw records::conflict("OWN_ACCOUNT", "Você não pode desativar a sua própria conta.");
      }
      if (target.role != auth::Role::kCashier) {
        throw records::conflict(
            "NOT_A_CASHIER", "Somente contas de balconista podem ser desativadas ou reativadas.");
      }
      deps.users.set_active(target.id, active);
      // Deactivating also ends the cashier's sign-ins. Reactivating does not bring them back, so
      // the cashier must sign in again.
      if (!active) deps.credentials.end_sign_ins(target.id, now_epoch_ms());
      // The account is read again so the answer shows the combined active flag from kUserColumns.
      // The dereference holds because the same account was found earlier in this transaction, and
      // nothing here removes it.
      return *deps.users.find_account(target.id, caller.store_id);
    });
    log_event("info", active ? "account_activated" : "account_deactivated",
              {{"userId", changed.id}, {"by", caller.user_id}});
    return http::json_response(200, account_json(changed));
  });

  router.patch("/user/{userId}/password", [deps](const http::RequestContext& context) {
    const auth::Caller caller = auth::require_owner(deps.authenticator, context.request);
    const std::string password =
        account_password(http::parse_json_object(context.request), "password");
    const User target =
        require_console_account(deps.users, context.params.at("userId"), caller.store_id);
    // Every non-cashier console account, including the owner's own, is refused here with a 409
    // that points to the owner's own password change.
    if (target.role != auth::Role::kCashier) {
      throw records::conflict("NOT_A_CASHIER",
                              "Aqui só se define a senha de balconistas. Para a sua, use "
                              "“Alterar senha”.");
    }
    // The cashier signs in again everywhere with the password the owner hands over.
    deps.credentials.replace_password(target.id, deps.hasher.hash(password), "", now_epoch_ms());
    log_event("info", "cashier_password_set", {{"userId", target.id}, {"by", caller.user_id}});
    // On success the answer is a 204 with no body.
    return http::no_content();
  });
}

}  // namespace zumbra::users
