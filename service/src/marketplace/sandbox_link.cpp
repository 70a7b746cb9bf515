#include "marketplace/sandbox_link.h"

#include "common/clock.h"

namespace zumbra::marketplace {

// Keeps a long-running demo from growing without end.
constexpr std::size_t kNoticesKeptPerStore = 1000;

std::vector<MerchantStatus> SandboxMarketplace::merchant_statuses(const std::string& store_id) {
  const std::lock_guard lock(mutex_);
  std::vector<MerchantStatus> list;
  if (const auto it = merchants_.find(store_id); it != merchants_.end()) {
    for (const auto& [id, status] : it->second) list.push_back(status);
  }
  return list;
}

void SandboxMarketplace::tell(const std::string& store_id, const std::string& external_order_id,
                              Notice notice) {
  const std::lock_guard lock(mutex_);
  auto& told = notices_[store_id];
  if (told.size() >= kNoticesKeptPerStore) told.erase(told.begin());
  told.push_back({external_order_id, notice, now_epoch_ms()});
}

void SandboxMarketplace::set_merchant(const std::string& store_id, MerchantStatus status) {
  const std::lock_guard lock(mutex_);
  const std::string id = status.merchant_id;
  merchants_[store_id][id] = std::move(status);
}

std::vector<ToldNotice> SandboxMarketplace::notices(const std::string& store_id) const {
  const std::lock_guard lock(mutex_);
  const auto it = notices_.find(store_id);
  return it == notices_.end() ? std::vector<ToldNotice>{} : it->second;
}

}  // namespace zumbra::marketplace
