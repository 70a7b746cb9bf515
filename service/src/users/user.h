#pragma once

#include <string>
#include <string_view>

#include "auth/roles.h"

namespace zumbra::users {

struct User {
  std::string id;
  std::string store_id;
  std::string name;
  std::string email;
  auth::Role role = auth::Role::kOwner;
  // False for a deactivated account (or courier) and for a removed one: it may not sign in.
  bool active = true;
};

// E-mails match whatever their case and surrounding spaces.
std::string email_key(std::string_view email);

}  // namespace zumbra::users
