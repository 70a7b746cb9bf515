/*
 * Binds the e-mail verification operations to three HTTP routes. Each handler first requires an
 * authenticated caller and acts only on that caller's own user id, so no route takes a user id
 * from the request. The lambdas capture the authenticator and the EmailVerification by reference,
 * so both must outlive the router's handlers.
 */
#include "auth/email_verification_routes.h"

#include "http/json_body.h"

namespace zumbra::auth {
namespace {

// dailyLimitMessage is always present, as JSON null when there is no limit, so clients can read
// the key without testing for it.
nlohmann::json status_json(const VerificationStatus& status) {
  return {
      {"available", status.available},
      {"verified", status.verified},
      {"email", status.email},
      {"maskedEmail", status.masked_email},
      {"codePending", status.code_pending},
      {"resendInSeconds", status.resend_in_seconds},
      {"dailyLimitMessage", status.daily_limit_message ? nlohmann::json(*status.daily_limit_message)
                                                       : nlohmann::json(nullptr)}};
}

}  // namespace

void register_email_verification_routes(http::Router& router, const Authenticator& authenticator,
                                        EmailVerification& verification) {
  router.get("/auth/email-verification", [&](const http::RequestContext& context) {
    const Caller caller = authenticator.require(context.request);
    return http::json_response(200, status_json(verification.status(caller.user_id)));
  });

  router.post("/auth/email-verification", [&](const http::RequestContext& context) {
    const Caller caller = authenticator.require(context.request);
    const SentCode sent = verification.send_code(caller.user_id);
    return http::json_response(
        200, {{"maskedEmail", sent.masked_email}, {"resendInSeconds", sent.resend_in_seconds}});
  });

  // Replies with a status read after confirm, so the client sees verified set in the same round
  // trip.
  router.post("/auth/email-verification/confirm", [&](const http::RequestContext& context) {
    const Caller caller = authenticator.require(context.request);
    // The body must be a JSON object with a string verificationCode; the text reaches confirm
    // unparsed, and the 6-digit parsing happens there.
    const auto body = http::parse_json_object(context.request);
    verification.confirm(caller.user_id, http::required_string(body, "verificationCode"));
    return http::json_response(200, status_json(verification.status(caller.user_id)));
  });
}

}  // namespace zumbra::auth
