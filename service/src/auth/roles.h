#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::auth {

enum class Role { kOwner, kCashier, kSuperAdmin, kMotoboy };

std::string_view role_name(Role role);
std::optional<Role> parse_role(std::string_view name);

// Couriers work from their own app; the store's panel belongs to the others.
bool may_manage_store(Role role);

}  // namespace zumbra::auth
