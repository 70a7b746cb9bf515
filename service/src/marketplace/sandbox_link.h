#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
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

// iFood's side of one sandbox store, as a test or demo set it.
struct SandboxMerchant {
  std::optional<std::string> ifood_name;
  std::optional<bool> open;  // nothing: iFood could not say
  std::string message;       // why it is not open
};

// An in-process marketplace for tests and demos. Its iFood stores and what it was told live in
// this process only; the links to them are stored records like real ones, and orders it sends
// go through OrderIntake into storage like real ones.
class SandboxMarketplace : public MarketplaceLink {
 public:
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

  // Adds the iFood store or replaces what it reports.
  void set_merchant(const std::string& store_id, const std::string& merchant_id,
                    SandboxMerchant merchant);
  std::vector<ToldNotice> notices(const std::string& store_id) const;

 private:
  // iFood's side of the merchant; throws iFood's "not found" when the sandbox has no such store.
  SandboxMerchant known_merchant(const std::string& store_id, const std::string& merchant_id) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, SandboxMerchant>> merchants_;  // by store, by id
  std::map<std::string, std::vector<ToldNotice>> notices_;                   // by store
};

}  // namespace zumbra::marketplace
