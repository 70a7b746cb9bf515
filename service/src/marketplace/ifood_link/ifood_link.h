#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/ifood/ifood_api.h"
#include "marketplace/marketplace_link.h"
#include "storage/database.h"

namespace zumbra::marketplace::ifood_link {

// The link to iFood's merchant API. One client (one token) serves polling, the console's requests
// and the notices; it is safe to share between threads. Consoles ask for every store's status
// every minute while iFood limits requests per app, so the list of stores iFood lets this app
// act for is read at most every five minutes and each store's status every thirty seconds.
class IfoodLink : public MarketplaceLink {
 public:
  using Clock = std::function<std::int64_t()>;  // UTC ms

  IfoodLink(ifood::IfoodApi& api, storage::Database& db, Clock clock = {});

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

  static constexpr std::int64_t kAuthorisedListMs = 5 * 60'000;
  static constexpr std::int64_t kStatusMs = 30'000;

 private:
  struct Authorised {
    std::int64_t read_at = 0;
    std::map<std::string, std::string> names;  // merchant id → iFood's name
  };
  struct CachedStatus {
    std::int64_t read_at = 0;
    ifood::Availability availability;
  };

  std::map<std::string, std::string> authorised_merchants();
  ifood::Availability status(const std::string& merchant_id, bool fresh);

  ifood::IfoodApi& api_;
  storage::Database& db_;
  Clock clock_;
  std::mutex mutex_;
  std::optional<Authorised> authorised_;
  std::map<std::string, CachedStatus> statuses_;
};

// Why iFood does not let this app act for a linked store, as the console shows it.
inline constexpr const char* kNotAuthorisedMessage =
    "O iFood ainda não autorizou o Zumbra a atuar por esta loja. Autorize o aplicativo no Portal "
    "do Parceiro e fale com o suporte.";

}  // namespace zumbra::marketplace::ifood_link
