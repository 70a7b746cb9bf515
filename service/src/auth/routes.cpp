/*
 * Registers the three sign-in endpoints on the router. Each handler parses a JSON object body,
 * pulls out the required strings and passes them to the SignInService. The lambdas capture sign_in
 * by reference, so the service must outlive the router.
 */
#include "auth/routes.h"

#include "auth/roles.h"
#include "http/json_body.h"

namespace zumbra::auth {

void register_auth_routes(http::Router& router, SignInService& sign_in) {
  router.post("/auth/login", [&](const http::RequestContext& context) {
    const auto body = http::parse_json_object(context.request);
    const std::string email = http::required_string(body, "email");
    const std::string password = http::required_string(body, "password", http::TextKind::kSecret);
    // The client address goes to the lockout together with the e-mail, so failures are counted per
    // address as well as per account.
    const SignInResult result = sign_in.sign_in(email, password, context.request.client_address);
    return http::json_response(
        200,
        {{"accessToken", result.access_token},
         {"refreshToken", result.refresh_token},
         {"storeId", result.user.store_id},
         {"role", std::string(role_name(result.user.role))},
         {"user",
          {{"id", result.user.id}, {"name", result.user.name}, {"email", result.user.email}}}});
  });

  router.post("/auth/refresh", [&](const http::RequestContext& context) {
    const auto body = http::parse_json_object(context.request);
    const std::string token = http::required_string(body, "refreshToken");
    return http::json_response(200, {{"accessToken", sign_in.renew_access_token(token)}});
  });

  router.post("/auth/logout", [&](const http::RequestContext& context) {
    const auto body = http::parse_json_object(context.request);
    // Unknown or already revoked tokens end the same way: nothing to keep.
    sign_in.sign_out(http::required_string(body, "refreshToken"));
    return http::no_content();
  });
}

}  // namespace zumbra::auth
