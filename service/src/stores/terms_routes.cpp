/*
 * Registers the two terms endpoints: any staff member of a store can read the terms record, and
 * only the owner can accept. An acceptance compares the posted version with deps.terms_version
 * before any database work. It then reads, records only when needed and reads again inside one
 * transaction, so the answer is built from the state the insert just wrote.
 */
#include "auth/owner_only.h"
#include "common/clock.h"
#include "common/log.h"
#include "http/json_body.h"
#include "records/request_fields.h"
#include "stores/routes.h"
#include "stores/terms_repository.h"

namespace zumbra::stores {

void register_terms_routes(http::Router& router, const StoreRouteDeps& deps) {
  router.get("/store/terms", [deps](const http::RequestContext& context) {
    // The store is always the caller's own, so no store id is read from the path or the body.
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    return http::json_response(
        200, terms_json(deps.terms_version, TermsRepository(deps.db).latest(caller.store_id)));
  });

  router.post("/store/terms/accept", [deps](const http::RequestContext& context) {
    const auth::Caller caller =
        auth::require_owner(deps.authenticator, context.request,
                            "Somente o proprietário da loja pode aceitar o termo de uso de dados.");
    const std::string version =
        http::required_string(http::parse_json_object(context.request), "version");
    // The owner accepts the text the panel showed; a panel older than the terms in force must
    // be updated first.
    if (version != deps.terms_version) {
      throw records::conflict("TERMS_VERSION_CHANGED",
                              "O termo de uso de dados em vigor mudou. Atualize o painel para ler "
                              "e aceitar a versão nova.");
    }
    // The read, the conditional insert and the reread share one transaction, so the response
    // reflects the same state the insert wrote to.
    const nlohmann::json answer = deps.db.transaction([&] {
      TermsRepository terms(deps.db);
      const auto latest = terms.latest(caller.store_id);
      // Accepting the version already accepted (a second click) records nothing new.
      if (!latest || latest->version != version) {
        terms.record(caller.store_id, version, caller.user_id, now_epoch_ms());
        log_event("info", "data_terms_accepted",
                  {{"storeId", caller.store_id}, {"by", caller.user_id}, {"version", version}});
      }
      // This reads again instead of building the answer from the inputs, because only the stored
      // row joined with users carries the acceptor's name.
      return terms_json(deps.terms_version, terms.latest(caller.store_id));
    });
    return http::json_response(200, answer);
  });
}

}  // namespace zumbra::stores
