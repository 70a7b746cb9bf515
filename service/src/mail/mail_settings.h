#pragma once

#include <string>

namespace zumbra::mail {

struct MailSettings {
  std::string smtp_url;  // smtp://host:port or smtps://host:port; empty: outbox only
  std::string smtp_user;
  std::string smtp_password;
  std::string from_address = "nao-responda@zumbra.app";
  // Demo set-ups without a relay also print the codes they mail to the log.
  bool demo_log_codes = false;
};

}  // namespace zumbra::mail
