/*
 * Registers the password routes: availability of reset, sending a reset code, checking it,
 * confirming it with a new password, and an authenticated password change. Each handler parses the
 * JSON body and passes the fields to PasswordReset or PasswordChange. Every POST and PATCH answers
 * 204 with no body, and only PATCH /auth/password requires a bearer token.
 */
#include "auth/account_routes.h"

#include "http/json_body.h"
#include "users/user.h"

namespace zumbra::auth {
namespace {

std::string trimmed_email(const nlohmann::json& body) {
  const std::string email = http::required_string(body, "email");
  const auto first = email.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return email.substr(first, email.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void register_account_routes(http::Router& router, const Authenticator& authenticator,
                             PasswordReset& reset, PasswordChange& change) {
  // Handlers capture reset and change by reference, so both must outlive the router.
  router.get("/auth/password-reset", [&](const http::RequestContext&) {
    return http::json_response(200, {{"available", reset.available()}});
  });

  router.post("/auth/password-reset", [&](const http::RequestContext& context) {
    const auto body = http::parse_json_object(context.request);
    reset.send_code(trimmed_email(body));
    return http::no_content();
  });

  router.post("/auth/password-reset/check", [&](const http::RequestContext& context) {
    const auto body = http::parse_json_object(context.request);
    reset.check_code(trimmed_email(body), http::required_string(body, "verificationCode"));
    return http::no_content();
  });

  router.post("/auth/password-reset/confirm", [&](const http::RequestContext& context) {
    const auto body = http::parse_json_object(context.request);
    reset.confirm(trimmed_email(body), http::required_string(body, "verificationCode"),
                  http::required_string(body, "newPassword", http::TextKind::kSecret));
    return http::no_content();
  });

  router.patch("/auth/password", [&](const http::RequestContext& context) {
    // Authentication runs before the body is parsed, so an unauthenticated call is refused
    // whatever its body holds.
    const Caller caller = authenticator.require(context.request);
    const auto body = http::parse_json_object(context.request);
    // An absent refreshToken becomes an empty string; the client address is passed along with the
    // passwords.
    change.change(
        caller.user_id, http::required_string(body, "currentPassword", http::TextKind::kSecret),
        http::required_string(body, "newPassword", http::TextKind::kSecret),
        http::optional_string(body, "refreshToken").value_or(""), context.request.client_address);
    return http::no_content();
  });
}

}  // namespace zumbra::auth
