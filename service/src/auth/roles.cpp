/*
 * Maps each Role to its stored text name through one table used in both directions. An unknown
 * role gives an empty name, an unknown name gives no role, and only couriers are kept from
 * managing a store.
 */
#include "auth/roles.h"

#include <array>
#include <utility>

namespace zumbra::auth {
namespace {

constexpr std::array<std::pair<Role, std::string_view>, 4> kRoleNames{{
    {Role::kOwner, "OWNER"},
    {Role::kCashier, "CASHIER"},
    {Role::kSuperAdmin, "SUPER_ADMIN"},
    {Role::kMotoboy, "MOTOBOY"},
}};

}  // namespace

std::string_view role_name(Role role) {
  for (const auto& [value, name] : kRoleNames) {
    if (value == role) return name;
  }
  return "";
}

std::optional<Role> parse_role(std::string_view name) {
  for (const auto& [value, text] : kRoleNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

bool may_manage_store(Role role) {
  return role != Role::kMotoboy;
}

}  // namespace zumbra::auth
