#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::marketplace {

// One of the store's iFood stores ("merchants") as the marketplace reports it.
struct MerchantStatus {
  std::string merchant_id;
  std::optional<std::string> name;
  std::optional<bool> open;  // nothing: the marketplace could not say
  std::string message;       // why it is not open
};

// What the service tells the marketplace about one of its orders.
enum class Notice { kConfirmed, kReadyForPickup, kDispatched, kDelivered };

std::string_view notice_name(Notice notice);

// The one door from the service to the marketplace. Orders coming the other way enter through
// OrderIntake, whichever link delivered them.
class MarketplaceLink {
 public:
  virtual ~MarketplaceLink() = default;

  virtual std::vector<MerchantStatus> merchant_statuses(const std::string& store_id) = 0;

  // Throws http::ApiError with a pt-BR sentence when the marketplace could not be told.
  virtual void tell(const std::string& store_id, const std::string& external_order_id,
                    Notice notice) = 0;
};

// A service with no marketplace configured: no iFood stores, and nothing can be told.
class NoMarketplace : public MarketplaceLink {
 public:
  std::vector<MerchantStatus> merchant_statuses(const std::string& store_id) override;
  void tell(const std::string& store_id, const std::string& external_order_id,
            Notice notice) override;
};

}  // namespace zumbra::marketplace
