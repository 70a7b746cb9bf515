#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "marketplace/marketplace_link.h"

namespace zumbra::marketplace {

// What the service told the sandbox, kept so tests and demos can read it back.
struct ToldNotice {
  std::string external_order_id;
  Notice notice;
  std::int64_t at_ms;
};

// An in-process marketplace for tests and demos. Its iFood stores and what it was told live in
// this process only; orders it sends go through OrderIntake into storage like real ones.
class SandboxMarketplace : public MarketplaceLink {
 public:
  std::vector<MerchantStatus> merchant_statuses(const std::string& store_id) override;
  void tell(const std::string& store_id, const std::string& external_order_id,
            Notice notice) override;

  // Adds the iFood store or replaces what it reports.
  void set_merchant(const std::string& store_id, MerchantStatus status);
  std::vector<ToldNotice> notices(const std::string& store_id) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, MerchantStatus>> merchants_;  // by store, by id
  std::map<std::string, std::vector<ToldNotice>> notices_;                  // by store
};

}  // namespace zumbra::marketplace
