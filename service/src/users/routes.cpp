#include "users/routes.h"

#include "http/api_error.h"
#include "http/json_body.h"

namespace zumbra::users {

void register_user_routes(http::Router& router, const auth::Authenticator& authenticator,
                          const UserRepository& users) {
  router.get("/user/store", [&](const http::RequestContext& context) {
    const auth::Caller caller = authenticator.require(context.request);
    if (!auth::may_manage_store(caller.role)) throw http::forbidden_error();
    nlohmann::json list = nlohmann::json::array();
    for (const User& user : users.list_store(caller.store_id)) {
      list.push_back({{"id", user.id},
                      {"name", user.name},
                      {"email", user.email},
                      {"role", std::string(auth::role_name(user.role))}});
    }
    return http::json_response(200, list);
  });
}

}  // namespace zumbra::users
