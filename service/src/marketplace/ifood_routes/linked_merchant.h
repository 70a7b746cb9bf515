#pragma once

#include <string>
#include <vector>

#include "marketplace/marketplace_link.h"
#include "storage/database.h"

namespace zumbra::marketplace {

// The store's active links to its iFood stores.
std::vector<MerchantLink> store_links(storage::Database& db, const std::string& store_id);

// The store's link to that iFood store; 404 IFOOD_NOT_FOUND when it has none (another store's
// link is as unknown as a missing one).
MerchantLink require_linked(storage::Database& db, const std::string& store_id,
                            const std::string& merchant_id);

}  // namespace zumbra::marketplace
