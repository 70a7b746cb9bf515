#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "marketplace/marketplace_link.h"
#include "marketplace/sandbox/sandbox_merchants.h"
#include "storage/database.h"

namespace zumbra::marketplace {

// What the service told the sandbox, kept so tests and demos can read it back.
struct ToldNotice {
  std::string external_order_id;
  Notice notice;
  std::int64_t at_ms;
};

// An in-process marketplace for tests and demos, answering every call the real link answers.
// iFood's side of its stores (status, pauses, hours, failures asked for) and what it was told
// live in this process only; the links between stores and iFood stores are the stored records,
// and the details of the orders it sends are stored beside them, so orders behave like real ones.
class SandboxMarketplace : public MarketplaceLink {
 public:
  explicit SandboxMarketplace(storage::Database& db,
                              sandbox::SandboxMerchants::Clock clock = default_clock());

  std::vector<MerchantState> merchants(const std::string& store_id,
                                       const std::vector<MerchantLink>& links) override;
  MerchantDetail merchant(const std::string& store_id, const std::string& merchant_id) override;
  std::vector<Pause> pauses(const std::string& store_id, const std::string& merchant_id) override;
  Pause create_pause(const std::string& store_id, const std::string& merchant_id,
                     const std::string& description, std::int64_t now_ms, int minutes,
                     int utc_offset_minutes) override;
  void end_pause(const std::string& store_id, const std::string& merchant_id,
                 const std::string& pause_id) override;
  std::vector<ifood::HoursInterval> opening_hours(const std::string& store_id,
                                                  const std::string& merchant_id) override;
  std::vector<ifood::HoursInterval> replace_opening_hours(
      const std::string& store_id, const std::string& merchant_id,
      const std::vector<ifood::HoursInterval>& week) override;
  nlohmann::json order_details(const std::string& store_id,
                               const std::string& external_id) override;
  std::vector<CancelReason> cancellation_reasons(const std::string& store_id,
                                                 const std::string& external_id) override;
  void request_cancellation(const std::string& store_id, const std::string& external_id,
                            const std::string& code, const std::string& note) override;
  bool carries(Notice notice) const override;
  void tell(const std::string& store_id, const std::string& external_id, Notice notice) override;

  // iFood's side, as tests and demos set it.
  sandbox::SandboxMerchants& stores() { return merchants_; }
  std::vector<ToldNotice> notices(const std::string& store_id) const;

 private:
  static sandbox::SandboxMerchants::Clock default_clock();
  sandbox::OrderExtras extras_of(const std::string& store_id, const std::string& external_id);
  std::vector<CancelReason> reasons_offered(const std::string& store_id,
                                            const std::string& external_id);

  storage::Database& db_;
  sandbox::SandboxMerchants::Clock clock_;
  sandbox::SandboxMerchants merchants_;
  mutable std::mutex notices_mutex_;
  std::map<std::string, std::vector<ToldNotice>> notices_;  // by store
};

}  // namespace zumbra::marketplace
