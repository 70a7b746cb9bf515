#include "marketplace/ifood_link/service_lease.h"

namespace zumbra::marketplace::ifood_link {

bool hold_lease(storage::Database& db, const std::string& name, const std::string& holder,
                std::int64_t now_ms, std::int64_t length_ms) {
  // One conditional update: of two instances racing for a free lease, the row lock lets one in.
  return db.transaction([&] {
    return db.execute(
               "UPDATE service_leases SET holder = ?, lease_until = ?"
               " WHERE name = ? AND (holder = ? OR holder IS NULL OR lease_until < ?)",
               {holder, now_ms + length_ms, name, holder, now_ms}) == 1;
  });
}

}  // namespace zumbra::marketplace::ifood_link
