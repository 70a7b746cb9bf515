#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketplace/ifood/ifood_replies.h"
#include "marketplace/ifood/opening_hours_wire.h"

namespace zumbra::marketplace {

// A stored link between a store and one of its iFood stores.
struct MerchantLink {
  std::string merchant_id;
  std::string name;                       // the store's name for it in the service
  std::optional<std::string> ifood_name;  // iFood's name, as last seen
};

// iFood's side of one linked store.
struct MerchantState {
  std::string merchant_id;
  bool authorised = false;  // iFood lets this service act for it
  std::optional<std::string> ifood_name;
  std::optional<bool> open;  // nothing: unknown
  std::string message;       // why not open / why not authorised ("" when none)
};

struct MerchantDetail {
  std::optional<bool> open;
  std::string message;
  // {name, corporateName, description, address{street, number, district, city, state,
  // postalCode}}; keys may be missing.
  nlohmann::json registration;
  std::vector<ifood::OperationStatus> operations;
};

// A pause of an iFood store's sales.
struct Pause {
  std::string id;
  std::string description;
  std::int64_t start_ms = 0;
  std::int64_t end_ms = 0;
};

struct CancelReason {
  std::string code;
  std::string description;
};

// What the service tells the marketplace about one of its orders. Confirmation is never told:
// the store confirms in iFood's own order manager.
enum class Notice { kReadyForPickup, kDispatched, kDelivered };

std::string_view notice_name(Notice notice);
// The notice a stored name stands for; nothing for a name this service never writes.
std::optional<Notice> notice_named(std::string_view name);

// The one door from the service to the marketplace. Every call throws ifood::IfoodError carrying
// the failure the console reads (code, status, pt-BR sentence); nothing else escapes. Orders
// coming the other way enter through OrderIntake, whichever link delivered them.
class MarketplaceLink {
 public:
  virtual ~MarketplaceLink() = default;

  // iFood's side of each stored link of the store.
  virtual std::vector<MerchantState> merchants(const std::string& store_id,
                                               const std::vector<MerchantLink>& links) = 0;
  virtual MerchantDetail merchant(const std::string& store_id, const std::string& merchant_id) = 0;
  virtual std::vector<Pause> pauses(const std::string& store_id,
                                    const std::string& merchant_id) = 0;
  virtual Pause create_pause(const std::string& store_id, const std::string& merchant_id,
                             const std::string& description, std::int64_t now_ms, int minutes,
                             int utc_offset_minutes) = 0;
  virtual void end_pause(const std::string& store_id, const std::string& merchant_id,
                         const std::string& pause_id) = 0;
  virtual std::vector<ifood::HoursInterval> opening_hours(const std::string& store_id,
                                                          const std::string& merchant_id) = 0;
  // Replaces the week; answers the week as the marketplace now holds it.
  virtual std::vector<ifood::HoursInterval> replace_opening_hours(
      const std::string& store_id, const std::string& merchant_id,
      const std::vector<ifood::HoursInterval>& week) = 0;
  // The order's live details in the console's shape.
  virtual nlohmann::json order_details(const std::string& store_id,
                                       const std::string& external_id) = 0;
  virtual std::vector<CancelReason> cancellation_reasons(const std::string& store_id,
                                                         const std::string& external_id) = 0;
  virtual void request_cancellation(const std::string& store_id, const std::string& external_id,
                                    const std::string& code, const std::string& note) = 0;
  // Whether this marketplace has a way to hear the notice at all.
  virtual bool carries(Notice notice) const = 0;
  virtual void tell(const std::string& store_id, const std::string& external_id, Notice notice) = 0;
};

// A service with no marketplace configured: every call answers that the integration is off.
class NoMarketplace : public MarketplaceLink {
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
};

}  // namespace zumbra::marketplace
