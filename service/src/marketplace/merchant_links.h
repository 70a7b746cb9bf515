#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketplace/marketplace_link.h"
#include "storage/database.h"

namespace zumbra::marketplace {

// One stored link between a store and an iFood store. An iFood store belongs to one store at a
// time; a removed link keeps its row (removed_at) for the history.
struct MerchantLinkRow {
  std::string id;
  std::string store_id;
  std::string merchant_id;
  std::string name;
  std::optional<std::string> ifood_name;
  std::int64_t linked_at = 0;

  MerchantLink link() const { return {merchant_id, name, ifood_name}; }
};

// Whether the text can be an iFood store id: 1 to 64 letters, digits, '-' or '_'.
bool is_merchant_id(std::string_view text);

// The store's active links, by name then iFood store id.
std::vector<MerchantLinkRow> active_links(storage::Database& db, const std::string& store_id);
std::vector<MerchantLink> links_of(const std::vector<MerchantLinkRow>& rows);
std::optional<MerchantLinkRow> active_link(storage::Database& db, const std::string& store_id,
                                           const std::string& merchant_id);
std::optional<MerchantLinkRow> active_link_of_merchant(storage::Database& db,
                                                       const std::string& merchant_id);
// Every linked iFood store of every store, for polling.
std::vector<std::string> all_linked_merchant_ids(storage::Database& db);

// Links the iFood store to the store, or renames the store's existing link to it. Throws 400
// INVALID_FIELD for a malformed id or name, 409 IFOOD_MERCHANT_TAKEN when another store holds it.
MerchantLinkRow add_link(storage::Database& db, const std::string& store_id,
                         const std::string& merchant_id, const std::string& name,
                         const std::optional<std::string>& ifood_name, std::int64_t now_ms);
// False when the store had no such active link.
bool remove_link(storage::Database& db, const std::string& store_id, const std::string& merchant_id,
                 std::int64_t now_ms);
// Keeps iFood's name for the store as last seen, on its active link.
void remember_ifood_name(storage::Database& db, const std::string& merchant_id,
                         const std::string& ifood_name);

}  // namespace zumbra::marketplace
