#pragma once

#include "auth/bearer.h"
#include "auth/email_verification.h"
#include "http/router.h"

namespace zumbra::auth {

// GET/POST /auth/email-verification and POST /auth/email-verification/confirm,
// for the signed-in user's own e-mail.
void register_email_verification_routes(http::Router& router, const Authenticator& authenticator,
                                        EmailVerification& verification);

}  // namespace zumbra::auth
