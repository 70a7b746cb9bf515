#include "marketplace/marketplace_link.h"

#include "http/api_error.h"

namespace zumbra::marketplace {

std::string_view notice_name(Notice notice) {
  switch (notice) {
    case Notice::kConfirmed:
      return "CONFIRMED";
    case Notice::kReadyForPickup:
      return "READY_FOR_PICKUP";
    case Notice::kDispatched:
      return "DISPATCHED";
    case Notice::kDelivered:
      return "DELIVERED";
  }
  return "UNKNOWN";
}

std::vector<MerchantStatus> NoMarketplace::merchant_statuses(const std::string&) {
  return {};
}

void NoMarketplace::tell(const std::string&, const std::string&, Notice) {
  throw http::ApiError(409, "MARKETPLACE_NOT_LINKED", "Esta loja não está ligada ao iFood.");
}

}  // namespace zumbra::marketplace
